// Ostrel.exe, our stand-in for the maker's signing tool, as its own program. It
// takes the tool's command lines (an optional leading -diag, then
// [-qualified|-external|-pureExternal] in out, -extract cert out or
// -getHashSHA2 in out), signs with xmlsec over OpenSSL and writes its result to
// the named file. A failure leaves no result file and exits non-zero: the
// system sees a failure only as a missing result. The key and certificate come
// from "Ostrel.conf" beside the program, each key file owner-only; a
// passphrase only from an owner-only file it names, never from the command
// line. Results are written owner-only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace fs = std::filesystem;

namespace {

// Turned on by run when the first argument is -diag, and read by say alone. It governs progress
// lines; fail prints its reason whether or not it is set.
bool diag = false;

void say(const std::string& line) {
    if (diag) std::cerr << "Ostrel: " << line << "\n";
}

// The fixed 1 lets callers write "return fail(...)". The value travels back through run to main
// and becomes the exit status.
int fail(const std::string& why) {
    std::cerr << "Ostrel: " << why << "\n";
    return 1;
}

// The system hands over its own path form: either separator, rooted at "/".
fs::path osPath(std::string p) {
    // Backslashes become slashes before the path is built, so "\tmp\a.xml" opens /tmp/a.xml. A
    // Linux file name that really holds a backslash therefore cannot be named.
    for (char& c : p)
        if (c == '\\') c = '/';
    return fs::path(p);
}

// An empty file gives an empty string, not nullopt: copying nothing sets the fail state on s,
// which is not checked. Callers have to treat "empty" and "unreadable" as two cases.
std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

// The result appears whole or not at all, and owner-only: it is written to a
// file made new beside it (never one found under that name, nor through a
// link planted there) and renamed over it.
bool writeResult(const fs::path& out, const std::string& bytes) {
    // A bare file name has no parent path, so "." stands in. The temporary file has to lie in the
    // result's own folder because a rename cannot cross file systems.
    const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
    int fd = -1;
    fs::path part;
    // For "r.xml" and process 4711 the first name tried is ".r.xml.4711.0.part". Only a name
    // already taken moves on to the next number; another error ends the attempt at once, and so do
    // 100 taken names.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        part = folder / ("." + out.filename().string() + "." + std::to_string(::getpid()) + "." +
                         std::to_string(attempt) + ".part");
        fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // The mode given to open is cut down by the process's umask; fchmod is not, so the file has
    // exactly 0600 before a byte goes in.
    bool ok = ::fchmod(fd, 0600) == 0;
    // One write may take fewer bytes than asked, so done marks where the next begins. An
    // interrupted call is repeated, and a write of 0 bytes counts as failure, which keeps the loop
    // from spinning. Empty content skips the loop.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // close stands first in the expression so that the descriptor is released even after a failed
    // write. Its own error counts too, since a write problem can surface as late as this.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(part, out, ec);
    if (!ok || ec) fs::remove(part, ec);
    return ok && !ec;
}

// A file holding a secret must be the owner's alone; false when it is not
// (or is missing).
bool ownerOnly(const fs::path& p) {
    struct stat st {};
    // The mask 077 picks the group and other bits: 0600 & 077 is 0 and passes, 0640 & 077 is 040
    // and fails. stat follows a link, so the mode tested is that of the file it leads to.
    return ::stat(p.c_str(), &st) == 0 && (st.st_mode & 077) == 0;
}

// Needed by extract, which joins its XML from strings; in sign libxml2 does the escaping. Each
// input character is looked at once and the output goes to a new string, so the "&" of an "&lt;"
// just added is not escaped again.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string hex(const unsigned char* p, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: 0xA7 gives digits[10] and digits[7], "a7". A 32-byte digest becomes 64
        // characters.
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string base64(const unsigned char* p, std::size_t n) {
    // Every started group of 3 bytes takes 4 characters, and the encoder adds a closing NUL. For
    // 32 bytes that is 4 * 11 + 1 = 45; the resize to the returned 44 drops the NUL.
    std::string out(4 * ((n + 2) / 3) + 1, '\0');
    const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), p, static_cast<int>(n));
    out.resize(static_cast<std::size_t>(len));
    return out;
}

// Line breaks and blanks may stand anywhere in the text. After they are removed the length must be
// a multiple of 4; otherwise, or on a foreign character, the result is nullopt. Empty text decodes
// to an empty string and counts as valid.
std::optional<std::string> unbase64(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out(clean.size() / 4 * 3 + 1, '\0');
    const int len = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                    reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (len < 0) return std::nullopt;
    std::size_t size = static_cast<std::size_t>(len);
    // EVP_DecodeBlock counts padding as zero bytes, so each "=" at the end takes one off. "TQ=="
    // decodes to 3 bytes and is cut to 1, the letter M.
    if (!clean.empty() && clean.back() == '=') --size;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

// Hex goes into the reports of extract and hashOf, Base64 into the signature's DigestValue. Both
// forms stand for the same 32 bytes.
std::string sha256(const std::string& bytes, bool asHex) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_sha256(), nullptr);
    return asHex ? hex(md, n) : base64(md, n);
}

// ---- configuration -------------------------------------------------------

fs::path toolFolder() {
    // The link leads to the running program itself, so the configuration is found whatever folder
    // the caller starts it from. The current folder is used only if the link cannot be read.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// An empty path means the setting is absent. When pkcs12 is set it wins over key and certificate,
// in signingCertificate and in sign alike; the two must keep agreeing, or the properties would
// describe another certificate than the one signed with.
struct Config {
    fs::path key, certificate, pkcs12;
    std::string passphrase;
};

// Sets why on each path that returns nullopt, and sign hands that text to fail.
std::optional<Config> readConfig(std::string& why) {
    const fs::path folder = toolFolder();
    const auto text = readFile(folder / "Ostrel.conf");
    if (!text) {
        why = "no Ostrel.conf beside the tool";
        return std::nullopt;
    }
    std::map<std::string, std::string> keys;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // getline takes off the "\n" only; in a file with Windows line ends the "\r" would
        // otherwise stay at the end of the value and spoil the path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // The first "=" divides the line, so "key = a=b.pem" gives the value "a=b.pem". A line
        // without one is skipped, and a repeated name keeps its last value.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            // Text of blanks alone has no first character to find; substr would throw on that
            // position, hence the test. For " key " b is 1 and e is 3, so 3 characters are kept.
            const auto b = s.find_first_not_of(" \t");
            const auto e = s.find_last_not_of(" \t");
            return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
        };
        keys[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    // Relative values are taken from the tool's folder, not the caller's working folder. A missing
    // or empty setting gives an empty path, which the checks below read as "not set".
    auto path = [&](const char* k) {
        const auto it = keys.find(k);
        if (it == keys.end() || it->second.empty()) return fs::path();
        const fs::path p = osPath(it->second);
        return p.is_absolute() ? p : folder / p;
    };
    Config c{path("key"), path("certificate"), path("pkcs12"), {}};
    if (const fs::path pass = path("passphraseFile"); !pass.empty()) {
        if (!ownerOnly(pass)) {
            why = "the passphrase file is missing or readable by others";
            return std::nullopt;
        }
        // Only line ends at the close of the file are dropped, as editors add them. Blanks are
        // kept and count as part of the passphrase.
        auto secret = readFile(pass);
        if (!secret) {
            why = "the passphrase file cannot be read";
            return std::nullopt;
        }
        while (!secret->empty() && (secret->back() == '\n' || secret->back() == '\r')) secret->pop_back();
        c.passphrase = *secret;
    }
    if (c.pkcs12.empty() && (c.key.empty() || c.certificate.empty())) {
        why = "Ostrel.conf names neither pkcs12 nor key and certificate";
        return std::nullopt;
    }
    // Both paths are tested if named, so a key file open to others stops the tool even when pkcs12
    // is the one used. The certificate is public and is not tested.
    for (const fs::path& secret : {c.key, c.pkcs12})
        if (!secret.empty() && !ownerOnly(secret)) {
            why = "the private key file is missing or readable by others";
            return std::nullopt;
        }
    return c;
}

// ---- certificates ---------------------------------------------------------

struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
using CertPtr = std::unique_ptr<X509, X509Free>;

// PEM is tried first, then DER. Reading PEM uses up the BIO, so the second attempt starts again
// from the bytes themselves. d2i_X509 moves the pointer it is given, hence the local p. Bytes that
// are neither give a null CertPtr.
CertPtr certificateOf(const std::string& bytes) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())), BIO_free);
    if (X509* pem = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) return CertPtr(pem);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    return CertPtr(d2i_X509(nullptr, &p, static_cast<long>(bytes.size())));
}

CertPtr signingCertificate(const Config& c) {
    if (c.pkcs12.empty()) {
        const auto bytes = readFile(c.certificate);
        return bytes ? certificateOf(*bytes) : nullptr;
    }
    const auto bytes = readFile(c.pkcs12);
    if (!bytes) return nullptr;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes->data());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(bytes->size()));
    if (!p12) return nullptr;
    // Both start as null, so a container that cannot be opened ends in a null certificate, which
    // sign reports. The private key comes out along with the certificate and is freed here; sign
    // loads it again through xmlsec.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    PKCS12_parse(p12, c.passphrase.c_str(), &key, &cert, nullptr);
    PKCS12_free(p12);
    EVP_PKEY_free(key);
    return CertPtr(cert);
}

// The RFC 2253 form lists the parts from last to first: a name stored as C, O, CN reads
// "CN=...,O=...,C=...". The text belongs to the BIO, so it is copied before the BIO goes.
std::string nameText(X509_NAME* n) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    X509_NAME_print_ex(bio.get(), n, 0, XN_FLAG_RFC2253);
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(len));
}

std::string serialText(X509* cert) {
    // A serial number can be 20 bytes long, more than a built-in integer holds, so the decimal
    // text is made through a BIGNUM.
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get_serialNumber(cert), nullptr);
    char* dec = BN_bn2dec(bn);
    std::string out = dec ? dec : "";
    OPENSSL_free(dec);
    BN_free(bn);
    return out;
}

// The broken-down time is in GMT, which makes the fixed "Z" true. A time that cannot be converted
// gives empty text.
std::string timeText(const ASN1_TIME* t) {
    struct tm tm {};
    if (!ASN1_TIME_to_tm(t, &tm)) return {};
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// With a null pointer passed in, i2d_X509 allocates the buffer itself, so it must be freed here.
// The thumbprint in extract and the CertDigest in the signature are both taken over these bytes.
std::string derOf(X509* cert) {
    unsigned char* der = nullptr;
    const int len = i2d_X509(cert, &der);
    if (len <= 0) return {};
    std::string out(reinterpret_cast<char*>(der), static_cast<std::size_t>(len));
    OPENSSL_free(der);
    return out;
}

int extract(const std::string& certArg, const fs::path& out) {
    // The argument is a certificate file, or the certificate itself as PEM or Base64 text.
    std::string bytes;
    // The argument may be a whole certificate as text, longer than a path may be. With an error
    // code the file test then answers false instead of throwing, and the PEM and Base64 cases get
    // their turn.
    std::error_code ec;
    if (fs::is_regular_file(osPath(certArg), ec)) {
        const auto file = readFile(osPath(certArg));
        if (!file) return fail("the certificate file cannot be read");
        bytes = *file;
    } else if (certArg.find("-----BEGIN") != std::string::npos) {
        bytes = certArg;
    } else if (auto der = unbase64(certArg)) {
        bytes = *der;
    }
    // When no case above matched, bytes is still empty; that is no certificate either, so it ends
    // in the same message.
    const CertPtr cert = certificateOf(bytes);
    if (!cert) return fail("not a certificate");
    // Only the two names can hold characters that matter to XML; the other fields are digits, hex
    // or a formatted time.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<certificate>"
                            "<subject>" + xmlEscape(nameText(X509_get_subject_name(cert.get()))) + "</subject>"
                            "<issuer>" + xmlEscape(nameText(X509_get_issuer_name(cert.get()))) + "</issuer>"
                            "<serialNumber>" + serialText(cert.get()) + "</serialNumber>"
                            "<notBefore>" + timeText(X509_get0_notBefore(cert.get())) + "</notBefore>"
                            "<notAfter>" + timeText(X509_get0_notAfter(cert.get())) + "</notAfter>"
                            "<thumbprint>" + sha256(derOf(cert.get()), true) + "</thumbprint>"
                            "</certificate>\n";
    return writeResult(out, xml) ? 0 : fail("the result cannot be written");
}

int hashOf(const fs::path& in, const fs::path& out) {
    const auto text = readFile(in);
    if (!text) return fail("the input cannot be read");
    // The hash covers the decoded content, not the Base64 text: "YWJj" is hashed as the three
    // bytes "abc", and line breaks in the input make no difference.
    const auto content = unbase64(*text);
    if (!content) return fail("the input is not Base64");
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hash>" + sha256(*content, true) + "</hash>\n";
    return writeResult(out, xml) ? 0 : fail("the result cannot be written");
}

// ---- signing ----------------------------------------------------------------

enum class Mode { Qualified, External, PureExternal };

// Changes the pointer type only and converts nothing, so text passed through it must already be
// UTF-8.
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

constexpr const char* kXades = "http://uri.etsi.org/01903/v1.3.2#";

// xmlNewTextChild escapes "&" and "<" in the text, so an issuer name can be passed as it is.
// Returning the new node lets calls be nested, as for SigningCertificate and Cert.
xmlNodePtr child(xmlNodePtr parent, xmlNsPtr ns, const char* name, const std::string& text = {}) {
    return xmlNewTextChild(parent, ns, X(name), text.empty() ? nullptr : X(text.c_str()));
}

// XAdES-BES signed properties: the signing time and the signing certificate.
void addQualifyingProperties(xmlDocPtr doc, xmlNodePtr signature, X509* cert) {
    xmlNodePtr object = xmlSecTmplSignatureAddObject(signature, nullptr, nullptr, nullptr);
    // Both prefixes are declared on the object so that everything below can share them.
    xmlNsPtr xades = xmlNewNs(object, X(kXades), X("xades"));
    xmlNsPtr ds = xmlNewNs(object, xmlSecDSigNs, X("ds"));
    xmlNodePtr qp = child(object, xades, "QualifyingProperties");
    // Must match the Id that sign gives the signature template.
    xmlNewProp(qp, X("Target"), X("#Signature-1"));
    xmlNodePtr sp = child(qp, xades, "SignedProperties");
    xmlAttrPtr id = xmlNewProp(sp, X("Id"), X("SignedProperties-1"));
    // Without a DTD libxml2 does not know that a plain "Id" attribute is an identifier.
    // Registering it is what lets the reference "#SignedProperties-1" find this element when
    // signing.
    xmlAddID(nullptr, doc, X("SignedProperties-1"), id);
    xmlNodePtr ssp = child(sp, xades, "SignedSignatureProperties");
    char now[32];
    const std::time_t t = std::time(nullptr);
    std::strftime(now, sizeof now, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    child(ssp, xades, "SigningTime", now);
    xmlNodePtr c = child(child(ssp, xades, "SigningCertificate"), xades, "Cert");
    xmlNodePtr digest = child(c, xades, "CertDigest");
    xmlNewProp(child(digest, ds, "DigestMethod"), X("Algorithm"), X("http://www.w3.org/2001/04/xmlenc#sha256"));
    child(digest, ds, "DigestValue", sha256(derOf(cert), false));
    xmlNodePtr serial = child(c, xades, "IssuerSerial");
    child(serial, ds, "X509IssuerName", nameText(X509_get_issuer_name(cert)));
    child(serial, ds, "X509SerialNumber", serialText(cert));
}

// The system loads the signed result and writes it again with its own writer,
// which keeps no whitespace-only text; the templates' line breaks would then
// change the signed SignedInfo. So the signature carries none.
void dropBlankText(xmlNodePtr node) {
    for (xmlNodePtr c = node->children; c;) {
        // The next sibling is read first because the current node may be freed below.
        xmlNodePtr next = c->next;
        if (c->type == XML_TEXT_NODE && xmlIsBlankNode(c)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        } else if (c->type == XML_ELEMENT_NODE) {
            dropBlankText(c);
        }
        c = next;
    }
}

struct XmlDocFree {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};

// Configuration, certificate, template, key, signature, output: the result file is touched only in
// the last step, so each failure before it returns without having written anything.
int sign(Mode mode, const fs::path& in, const fs::path& out) {
    std::string why;
    const auto config = readConfig(why);
    if (!config) return fail(why);
    const CertPtr cert = signingCertificate(*config);
    if (!cert) return fail("the signing certificate cannot be read");

    // The document owns the signature nodes once they are attached; signature is a plain pointer
    // into it and must not be used after doc is gone.
    std::unique_ptr<xmlDoc, XmlDocFree> doc;
    xmlNodePtr signature = nullptr;
    if (mode == Mode::Qualified) {
        // Enveloped: the signature goes inside the document it signs.
        doc.reset(xmlReadFile(in.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS));
        if (!doc || !xmlDocGetRootElement(doc.get())) return fail("the document cannot be read");
        signature = xmlSecTmplSignatureCreateNsPref(doc.get(), xmlSecTransformExclC14NId, xmlSecTransformRsaSha256Id,
                                                    X("Signature-1"), X("ds"));
        xmlAddChild(xmlDocGetRootElement(doc.get()), signature);
        xmlNodePtr ref = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, nullptr, X(""), nullptr);
        // The empty URI above means the whole document, which now holds the signature too. This
        // transform leaves the signature out of the digest, and it must come before
        // canonicalization, since it works on nodes and not on bytes.
        xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
        xmlSecTmplReferenceAddTransform(ref, xmlSecTransformExclC14NId);
    } else {
        // Detached from any document: the signature carries the Base64 content in
        // an object and signs the decoded bytes (the Base64 transform).
        const auto text = readFile(in);
        // Decoded here only as a check and then thrown away; the text itself goes into the object,
        // and the transform decodes it during signing.
        if (!text || !unbase64(*text)) return fail("the content is not Base64");
        doc.reset(xmlNewDoc(X("1.0")));
        signature = xmlSecTmplSignatureCreateNsPref(doc.get(), xmlSecTransformExclC14NId, xmlSecTransformRsaSha256Id,
                                                    X("Signature-1"), X("ds"));
        xmlDocSetRootElement(doc.get(), signature);
        xmlNodePtr object = xmlSecTmplSignatureAddObject(signature, X("Content-1"), nullptr, nullptr);
        std::string clean;
        for (char c : *text)
            if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
        xmlNodeAddContent(object, X(clean.c_str()));
        xmlAddID(nullptr, doc.get(), X("Content-1"), xmlHasProp(object, X("Id")));
        xmlNodePtr ref = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, nullptr, X("#Content-1"), nullptr);
        // For "YWJj" the digest is that of "abc", the same value hashOf reports for this input,
        // there in hex and here in Base64.
        xmlSecTmplReferenceAddTransform(ref, xmlSecTransformBase64Id);
    }
    // Qualified and External thus sign two references, the content and the properties;
    // PureExternal signs the content alone.
    if (mode != Mode::PureExternal) {
        addQualifyingProperties(doc.get(), signature, cert.get());
        xmlNodePtr ref = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, nullptr,
                                                         X("#SignedProperties-1"),
                                                         X("http://uri.etsi.org/01903#SignedProperties"));
        xmlSecTmplReferenceAddTransform(ref, xmlSecTransformExclC14NId);
    }
    xmlNodePtr keyInfo = xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr);
    // Adds an empty certificate element as a placeholder. xmlsec fills it while signing from the
    // certificates attached to the key, which is why a PEM key gets its certificate loaded below.
    xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(keyInfo));
    // Has to run after the template is complete and before signing: text removed from SignedInfo
    // later would no longer fit the signature value.
    dropBlankText(signature);

    const char* pass = config->passphrase.empty() ? nullptr : config->passphrase.c_str();
    xmlSecKeyPtr key = config->pkcs12.empty()
                           ? xmlSecCryptoAppKeyLoad(config->key.c_str(), xmlSecKeyDataFormatPem, pass, nullptr, nullptr)
                           : xmlSecCryptoAppPkcs12Load(config->pkcs12.c_str(), pass, nullptr, nullptr);
    if (!key) return fail("the signing key cannot be read");
    if (config->pkcs12.empty() &&
        xmlSecCryptoAppKeyCertLoad(key, config->certificate.c_str(), xmlSecKeyDataFormatPem) < 0) {
        // The context does not hold the key yet, so this path has to free it itself.
        xmlSecKeyDestroy(key);
        return fail("the certificate does not go with the key");
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = key;  // the context owns it from here
    const int rc = xmlSecDSigCtxSign(ctx, signature);
    // Frees the key as well. It runs before rc is tested so that a failed signing releases both
    // too.
    xmlSecDSigCtxDestroy(ctx);
    if (rc < 0) return fail("signing failed");

    xmlChar* bytes = nullptr;
    int size = 0;
    // Written without indentation: added white space would change the content the digests were
    // taken over. libxml2 allocates the buffer, so it is copied and given back with xmlFree.
    xmlDocDumpMemoryEnc(doc.get(), &bytes, &size, "UTF-8");
    const std::string result(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    say("signed " + in.string());
    return writeResult(out, result) ? 0 : fail("the result cannot be written");
}

int usage() { return fail("usage: [-diag] [-qualified|-external|-pureExternal] in out | -extract cert out | -getHashSHA2 in out"); }

int run(std::vector<std::string> args) {
    if (!args.empty() && args[0] == "-diag") {
        diag = true;
        args.erase(args.begin());
    }
    if (args.size() == 3 && args[0] == "-extract") return extract(args[1], osPath(args[2]));
    if (args.size() == 3 && args[0] == "-getHashSHA2") return hashOf(osPath(args[1]), osPath(args[2]));
    // Without a mode word the call means -qualified: "a.xml b.xml" signs a.xml into b.xml.
    Mode mode = Mode::Qualified;
    if (!args.empty() && args[0] == "-qualified") args.erase(args.begin());
    else if (!args.empty() && args[0] == "-external") mode = Mode::External, args.erase(args.begin());
    else if (!args.empty() && args[0] == "-pureExternal") mode = Mode::PureExternal, args.erase(args.begin());
    // Counted after the mode word is taken off, so exactly the input and output paths must be
    // left.
    if (args.size() != 2) return usage();
    return sign(mode, osPath(args[0]), osPath(args[1]));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    xmlInitParser();
    // libxml2 comes up first, then xmlsec's core, then its crypto parts; the shutdown below runs
    // in the opposite order.
    if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) return fail("xmlsec cannot start");
    // Keys, contexts and documents are made and released inside run, so none is left when the
    // libraries shut down. The status is held until that is done.
    const int rc = run(std::move(args));
    xmlSecCryptoShutdown();
    xmlSecCryptoAppShutdown();
    xmlSecShutdown();
    xmlCleanupParser();
    return rc;
}
