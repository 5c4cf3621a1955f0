// The default host program: what the tests and the demo run the library on.
// boot lays out a sample program folder and data folder under a temporary root
// (nothing is written outside it), sets every public variable the library reads
// in its stated form, registers the host's classes and functions as recording
// fakes, and runs the start-up duties; run is the host's main loop and
// closeDown its close-down duties. A real host replaces all of this.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class DataDictionary;

struct DefaultHostOptions {
    std::filesystem::path root;                          // required: everything goes below it
    std::optional<std::filesystem::path> programFolder;  // default: root / "Program"
    std::vector<int> years{2023, 2024};                   // DaneRoczne, ascending
    bool dialogMessages = true;                          // install the GUI-backed message handler
    double tablePool = 0;  // PulaZbiorow():nMax before the options file is read
    std::vector<std::string> switches;                   // oApp:parametr answers true for these ("-f")
    bool mainWindow = false;     // GOkno: the host's main window, created and shown
    bool startHelpTips = true;   // with the main window: SystemPomocy started once it shows
    // The network version: Siec:wersjaSieciowa on, the login dialog
    // (Logowanie:oknoLogowania) before the main window, Logowanie:wyloguj last
    // at close-down.
    bool network = false;
    // The classes behind Opcje (the library's options object or a class
    // derived from it) and oInstrukcja (the user manual F1 shows; the default
    // is a stand-in that shows nothing).
    std::string optionsClass = "OpcjeKadmoria";
    std::string manualClass = "HostInstrukcja";
};

class DefaultHost {
public:
    // Sets the variables, registers the fakes and runs the start-up duties.
    static void boot(const DefaultHostOptions& options);
    // The main loop: every event to DragAndDrop:handle, keys to
    // SkrotyKlawiszowe:obsluz (dropped on true), then to the target; returns on
    // event 134217732 after the close-down duties.
    static void run();
    // Stops the help tips, destroys GOkno, then UstawieniaOkna:zakoncz, SekcjaSieciowa:zakoncz,
    // PoziomZabezpieczen:deinicjalizacja and Diagnostyka:zakoncz; in the network
    // version Logowanie:wyloguj; last KontrolaUzytkownikow:zakoncz and
    // UstawieniaSerwera:zakoncz, once nothing is left to check a right or read a setting.
    static void closeDown();

    // WyslijMail answers: the next entry of the queue (true confirms); an empty
    // queue cancels.
    static void scriptWyslijMail(bool confirm);

    static const DefaultHostOptions& options();
    // The help-tip thread started at boot, or NIL.
    static Value helpTips();

    // The sample data dictionary "QV" that boot installs: the sample company's
    // tables, SEKW, and the server tables below the root data folder.
    static std::shared_ptr<const DataDictionary> sampleDictionary();

private:
    static void setVariables();
    static void registerFakes();
    static void startUp();
    // oApp:trwaLadowanie becomes false and the loading window goes.
    static void endLoading();
    // ZplPrinter:skonfigurowana follows the saved label printer: at start-up
    // and at every WybierzTaFirme, which the printer's settings window runs
    // after it saved.
    static void refreshLabelPrinter();
};

}  // namespace kad
