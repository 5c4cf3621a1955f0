// EksportPrzegladarki: the export of any browse to a file, done entirely in
// the constructor. The user's right is checked, a name is asked for in a save
// dialog, the writer is picked by the extension of that name (XML spreadsheet,
// tab-separated text, CSV or HTML), every row is walked with paging off, and
// the browse is put back on its row and paging afterwards.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class EksportPrzegladarki : public virtual Object {
    KAD_CLASS(EksportPrzegladarki)
public:
    EksportPrzegladarki() = default;

    // (browse)
    Value init(Args& a);

    // The writers, each with the full path of the file.
    Value arkuszKalkulacyjnyXML(Args& a);
    Value plikTekstowyOddzielonyTabulacjami(Args& a);
    Value plikEksportuCSV(Args& a);
    Value stronaSieciWeb(Args& a);

    // The name proposed for a window title: "/" and "\" become "-", "*" and
    // "?" go.
    static std::string proponowanaNazwa(const std::string& title);
    // Writes the bytes whole or not at all; a failure is shown naming the file.
    static bool zapisz(const std::string& path, const std::string& bytes);
    // Shows the failure of the last write of that file, by the file layer's code.
    static void zglos(const std::string& path);

    Value oObj;
};

}  // namespace kad
