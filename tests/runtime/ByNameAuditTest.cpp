// The names host code, menu files and stored expressions reach the library
// by: for each class, its members and methods as its documentation names them,
// each looked up by name in the built runtime, and for a member given with its
// visibility, that visibility. A name in this list that goes missing, or a
// member whose visibility changes, fails here. "name:E" exported, ":R"
// exported read-only, ":P" protected, ":H" hidden; a bare name only has to be
// answered (member, method, access or assign method, class method or class
// variable).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/ClassInfo.h"

namespace kad {
namespace {

// Walks a table of class entries and asks the runtime's own class registry about every name in it,
// so the check exercises the same by-name lookup that callers outside the compiled code depend on.
// Each entry pairs a class with one space-separated string of names; the test finds the class,
// splits the string, looks each name up and, where a suffix is given, compares it with the letter
// that visibilityOf derives through visName. Mismatches are gathered as text and reported together
// at the end, so one run shows the whole damage. The check runs from the table to the runtime
// only: a name the runtime has and the table lacks goes unnoticed.
struct Names {
    // The exact string handed to ClassInfo::find. Both fields are const char*, so an entry with
    // the two swapped still compiles; it would show up only at run time, as a class that is not
    // found.
    const char* cls;
    // Tokens separated by whitespace, each a name with an optional colon and one letter. Their
    // order carries no meaning, since each token is looked up on its own, and a repeated token is
    // simply checked and counted again.
    const char* names;
};

// Long entries are several adjacent literals that the compiler joins with nothing between them, so
// the space before each closing quote is needed. Without it "SkrotKlawiszowy:E" and
// "cNazwaWyszukiwania:E" would become one token, cut at its first colon into the name
// SkrotKlawiszowy and the expected visibility "EcNazwaWyszukiwania:E", which matches no letter,
// and the second name would never be looked up. The same name may stand under several classes with
// different letters: oBgColor is H for PoleZwijane and E for PolePrzegladarki, because each class
// is asked separately.
const Names kNames[] = {
    {"PlikLogu",
     "nHandle:H UTF8:H init zapisz zamknij bom wczytaj zapiszPlik "},
    {"Ustawienia",
     "aForceServer:H kadmorLokalny:E "},
    {"UstawieniaOkna",
     "oINI:E "},
    {"Diagnostyka",
     "nTrace:H oDbNotifer:H cTime:H nSeconds:H wlaczona:E "},
    {"DbNotify",
     "oLog:H "},
    {"DpiScale",
     "_nScale:H lUseSystemSettings:E lMustNotUseSystemSettings:E cFont:E nFont:E "},
    {"Czcionka",
     "aFamilyName:H AntiAliased:E "},
    {"ProstyPrzycisk",
     "bBind:H oIkona:P oIkonaSkrotu:P lCenterImage:P nKolorRamki:P SkrotKlawiszowy:E "
     "cNazwaWyszukiwania:E dodajIkoneSkrotu:P UaktualnijPolozenieSkrotu:P init:E keyboard:E "
     "enable:E destroy:E paint:E bind:E setCaption:E setSize:E setPosAndSize:E "
     "ustawSkrotKlawiszowy:E ustawKolorRamki:E hide show "},
    {"XbpStaticScalable",
     "init create Keyboard setSize setPos "},
    {"RamkaGrupujaca",
     "aBorders:H init setSize setPosAndSize setPos aStatic:H caption setCaption wszystkiePodpola "},
    {"RamkaPrzyciskow",
     "maksymalnyRozmiar:H Przycisk:R dodatkowaPrzestrzen:E dlugoscPrzycisku:E "
     "wysokoscPrzycisku:E odlegloscPomiedzyPrzyciskami:E odlegloscPomiedzyPrzyciskamiPozioma:E "
     "rozmiarRodzica init dodaj dodajDlaZaznaczonych rozmiesc bind setPos setSize setPosAndSize "},
    {"RamkaWiecejMniej",
     "pokrywajaSiePola AktualizujPrzyciskiWiecejMniej init resize odswiezRozmiar "
     "dodajPrzyciskDodatkowy usunPrzyciskiDodatkowe dodajPoleWiecejMniej dodajPoleStale "
     "przygotujWiecejMniej zmienPoziomWiecejMniejWKierunku zmienPoziomWiecejMniejNaKonkretny "
     "redukcjaBiezacaWiecejMniej poziomBiezacyWiecejMniej ukryjMniejWiecej pokazMniejWiecej "
     "ukryjPole pokazPole czyUkryty "},
    {"XbpSplitbar",
     "aSize:P lHasCapture:P ColorBG:P aStartMousePos:P aStartPos:P Predecessor:E Successor:E "
     "Orientation:E Liveredraw:E SplitterMoved:E "},
    {"XbpToolBar",
     "init create resize buttonSize setLength getHeight createButton rbClick "},
    {"XbpToolBarPushButton",
     "align:E activate:E lbDown:E lBorder:E Parent:E nWidth:E aSize:H init create configure "
     "paint draw lbUp "},
    {"XbpDialogCommon",
     "aWindowStack:P barcode:E init destroy killDisplayFocus "},
    {"OknoBazowe",
     "oFocus:P nFrameState:P nLastFrameState:P aNormalizedSize:P aLastSize:P defaultFrameState:E "
     "hasDisplayFocus:E rememberFocus:E "},
    {"OknoModalne",
     "bClose:H oPomoc:H aMalePrzyciski:H lFirstDisplay:P lPokazPomoc:E cUstawienia:E destroy:E "
     "nCount:E drawingAreaResize:E init handleEvent "},
    {"OknoNormalne",
     "lStworzony:H defaultFrameState:E "},
    {"GlowneOkno",
     "nSzerokoscPanelu:P oInformacja:H cInformacja:H nInformacjaKolor:H cTitle:H nFrameState:H "
     "oSplitBar:E oPanel:E oMenu:E nFrameSize:E MenuOkno:E "},
    {"PoleNieedytowane",
     "oBgColor:H aLink:H aKontrola:H oGwiazdka:H cPoprzedniaDana:H skrotKlawiszowy:E bZmiana:E "
     "oNapis:E "},
    {"PoleTekstowe",
     "cPoprzedniaDana:H nColorFG:H bZmiana:E WaterMark:E "},
    {"PoleZOpisem",
     "aSize:H opis:E PrzyciskAktywuj:E PrzyciskDezAktywuj:E itemSelected:E Okno:E Pole:E "
     "Przegladarka:E "},
    {"PoleLiczby",
     "OstatniaLiczba:P Aktywny:P Menu:E Przecinek:E Tysiac:E IMPrzed:E IMPo:E ZMD:E Dlugosc:E "
     "IgnorujZero:E MozeBycPuste:E Kalkulator:E bZmiana:E "},
    {"PoleWybiorcze",
     "Menu:H upperCase:E CiagDopuszczalny:E "},
    {"PoleZwijane",
     "oBgColor:H nOffsetY:H aMap:E oNapis:E skrotKlawiszowy:E "},
    {"PoleObrotowe",
     "oBgColor:H nPoprzedniaWartosc:H bZmiana:E "},
    {"PoleOpisu",
     "oBgColor:H bOpusc:E enterNewLine:E "},
    {"XbpBrowse",
     "initClass oVScroll:P oHScroll:P oBG:P oScrollBG:P oBR_BG:P oBL_BG:P aSize:P oParent:P nCurrentRow:P "
     "nNewRowPos:P nState:P aInvalidRange:P nToSkip:P nVScrollPos:P aRecNo:P nColumnSizeMode:P "
     "oColumnSize:P nColumnCol:P nColumnColOld:P lArranged:P xLeftFrozen:P xRightFrozen:P "
     "aViewSize:P nScrollHeight:P nMinWidth:P nMaxScroll:P aNavigateCols:P aVisibleCols:P "
     "aInvisibleCols:P lRedrawInvisible:P lStabilizeInvisible:P aPointer:P aColumns:R "
     "DataAreaLayout:R HeaderLayout:R FooterLayout:R LeftFrozen:R RightFrozen:R Scrollable:E "
     "LastScroll:E AdjustHeight:E HSCroll:E VSCroll:E CursorMode:E ColorBlock:E UseColors:E "
     "RowPos:E ColPos:E RowCount:R ColCount:R SoftTrack:E SizeCols:E ItemMarked:E ItemSelected:E "
     "ItemRbDown:E HeaderRbDown:E FooterRbDown:E Navigate:E Pan:E ForceStable:E SkipBlock:E "
     "GoTopBlock:E GoBottomBlock:E FirstPosBlock:E LastPosBlock:E PosBlock:E PhyPosBlock:E "
     "GoPosBlock:E HitTopBlock:E HitBottomBlock:E StableBlock:E trace:E Init:E Create:E "
     "Configure:E SetSize:E Motion:E LbUp:E Keyboard:E HandleEvent:E Resize:E "
     "SetFontCompoundName:E SetColorFG:E SetColorBG:E SetPresParam:E Show:E Hide:E "
     "VisibleRecords:E RowSkip:P Rearrange:E HiliteColumns:P DrawRow:P DoSkip:P "
     "RedrawInvisible:P ColNum:P INITCLASS "},
    {"XbpColumn",
     "aHFABundleMap:R aDABundleMap:R initClass DataAreaLayout:E HeaderLayout:E FooterLayout:E RowCount:E AdjustHeight:E Heading:E "
     "Footing:E DataArea:E ValType:E Type:E ColorBlock:E ItemMarked:E ItemActivated:E "
     "ItemRbDown:E HeaderRbDown:E FooterRbDown:E Size:P Owner:P _RowCount:P EditBuffer:P "
     "HasCellColor:P RefreshRows:P Invalid:P Mark:P Picture:E "},
    {"XbpCustomBrowse",
     "oFooterButton:H lNotifyEnabled:H bColorBlock:E isRegistered:E lLastColumnAdded:P "
     "aPoczatkowaKolejnosc:E aOryginalnaSzerokosc:E aNaglowek:R aKolumnaSumowana:E "
     "aKolumnaSumowanaNazwa:E aKolumnaWyliczeniowa:E UseColors:E HasWorkSpace:E nPos:E "
     "WorkSpace:E nIndeks:E aIndeks:E colType:E oknoWyszukiwania:P szukaj:P cScan:E "
     "lScanOnEnterOnly:E lFiltering:E oThread:H attachDrag:H moveColumn:P ColorBlock init "
     "destroy addColumn insColumn drawRow toggleFooter GetData skipBlockIt iterateRows indeks "
     "WTrakcieWyszukiwania scan IsPaging notify notifyEnabled footerChanged "},
    {"ProstaPrzegladarka",
     "nPozycjaPoczatkowa:H lPozwalajZawszeSzukacPoWszystkichZnakach:H lPaging:E "
     "lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania:E oStatic:E lSupressRefresh:E lRefresh:E "
     "lIsSQLTable:E lSkoczNaKoniec:E bDbLocate:H cPlik:H cWhere:H cOrderBy:H oSortowanie "
     "oPager:E aPrzegladarki cNazwaPliku:E aImportujNadpisujacWgKlucza:E aPrzyciskIndeksowania:E "
     "Wiersze:E Plik:E lOdswiez:E bOnReIndex:E "},
    {"Pager",
     "aPrzycisk:H aPole:H nStrona:E nMaxStrona:E oPrzegladarka:E bRefresh:E "},
    {"UstawieniaSerwera",
     "initClass wUstawienia pobierz zakoncz INIT "},
    {"KontrolaUzytkownikow",
     "inicjalizuj dostep zakoncz INIT INITCLASS "},
    {"Logowanie",
     "cImie:H cNazwisko:H cGrupa:H nUzytkownik:H nSerwer:H cDostepUzytkownik:H cDostepGrupa:H "
     "cHost:E cHostRecent:E cUserRecent:E cSerwer:E cBlad:E uruchomUaktualnienie hostToSerwer "
     "initClass zaloguj wyloguj uaktualnienie aktualizuj uzytkownik grupa uzytkownikNazwa "
     "dostepUzytkownik dostepGrupa oknoLogowania INIT "},
    {"OknoLogowania",
     "aPole:H lSukces:E cHost:E cUzytkownik:E cHaslo:E init logowanie INITCLASS "},
    {"SekcjaSieciowa",
     "initClass wejdz opusc zakoncz oczekuj INIT "},
    {"KontekstZbioru",
     "init initClass otworz otworzDoZapisu istnieje zwolnij zamknij zamknijWszystkie pobierz "
     "toKontekst "},
    {"EnumeratorRekordow",
     "Init Otworz Nastepny Zamknij Postep Quiet IloscRekordow Rok ustawAnuluj INITCLASS "},
    {"Sekwencja",
     "klucz pobierz INIT INITCLASS "},
    {"Haslo",
     "pobierzHaslo poprosDoZapisania poprosDoOdczytania ustawienia wybierzPoziomZabezpieczen "
     "INIT INITCLASS "},
    {"PoziomZabezpieczen",
     "initClass inicjalizacja deinicjalizacja wylaczHaslo INIT "},
    {"OpcjeSql",
     "Reset init wczytaj zapisz test utworzBazeDanych utworzUzytkownika edytuj edytujOK "
     "konfigurujSerwerSQL konfigurujZaporeSieciowa INITCLASS "},
    {"Slownik",
     "Pomin Podziel Init ZnajdzKlucz ZnajdzWartosc ZnajdzKolumne INITCLASS "},
    {"XMLDocument",
     "oRoot:H aNoEndObjects:H header:E trim:E indent:E declaration:E SignSubPath UTFtoOEM "
     "OEMtoUTF AmpToSign SignToAmp init destroy load save getRootElement setNoEndObjects count "
     "select selectSingleNode selectValue selectTextValue selectDateValue findSingleNode "
     "schemaValidate signWithXades getInfoFromCertificate calculateHashForB64 ignoreNamespace "
     "parseXmlValidationError INITCLASS "},
    {"XMLSerializator",
     "oXMLDocument:E "},
    {"DsvFile",
     "aData:P aHeader:P aExample:P separator:E rowSeparator:E trim:E hasHeader:E "
     "parseDefinitions:E encoding:E settings:E smartSplit:E error:E "},
    {"DsvFileSettings",
     "aPole:H result:E encoding:E separator:E hasHeader:E forceQualifier:E init ok select "
     "zmianaTypuSeparatora title destroy showModal "},
    {"LayoutManager",
     "init flowPos recommendedSize "},
    {"DsvImport",
     "convertType:H getData:H count:R RemoveValueFrom:E "},
    {"DecisionMatrix",
     "buildExpressions setConstant init load setNoIVar getNoIVar execute whatIsRequired "},
    {"JsonObject",
     "init getChildList getChild addChild getParent setName getName setValue getValue getObject "
     "select selectSingleNode findSingleNode "},
    {"JsonDocument",
     "EscapeCharacters UnEscapeCharacters init load save getRootElement select selectSingleNode "
     "findSingleNode "},
    {"OknoEdycji",
     "delayDestroy:H aPrzyciskiPoruszania:H cTabela:H oWprowadzKolejny:H Zrodlo:P Poruszanie:P "
     "MoznaWprowadzicKolejny:P PozycjaKlucza:P NumerIndeksu:P KluczPowtarzalny:P PierwszePole:P "
     "lUkryj:E bNaKoniec:E bNaOK:E bNaAnuluj:E bPoZapisie:E bIndeks:P cKluczIstnieje:P "
     "WorkSpace:E Rekord:E Pole:E Dodatek:E Przycisk:E Rozmiar:E WewnetrznyZbior:E "
     "BylaWartoscPolaKluczowego:E cSekcjaRekordu:E ustawFocus organizujPrzyciski "
     "ustawWprowadzKolejny wprowadzKolejny init destroy setInputFocus ZapiszZmiany SaZmiany "
     "TworzPola PolaWypelnione WypelnijPola wp naKoniec naOK naAnuluj Ok Anuluj NowyOK "
     "NowyAnuluj EdycjaOK EdycjaAnuluj IstniejeKlucz IstniejeKluczSql WylaczPrzyciskiPoruszania "
     "wylaczPrzyciskAnuluj indeks recAppend nieprawidlowePole "},
    {"OknoEdycjiOpcji",
     "aMacro:H aRestart:H nScroll:H nFirma:H nUstawienia:H nSzerokoscPanelu:E nFrameSize:E "
     "oSplitBar:E oPanel:E oMenu:E oContainer:E oStatic:E oScroll:E createItem calculatePosition "
     "scroll otworzInstance validate materialize saZmiany parse needRestart extractField Stworz "
     "init create destroy otworz evaluate load store storeOne storeAll changed afterChange "
     "drawingAreaResize ok anuluj "},
    {"OknoSzukania",
     "nWorkSpace:H aNazwa:H OstatniTekst:H OstatnieKryterium:H Pole:E Kryterium:E ZnajdzWWierszu "
     "Init Znajdz "},
    {"MenuStructureItem",
     "Init Count Structure ToString Search "},
    {"MenuStructureOption",
     "init count search "},
    {"Menu",
     "aMenu:H aSection:H aSize:H nType:H oStructure:H oSearchSection:H oCompanySection:H "
     "oFirstSection:H lMarkingSelects:E lMenuBeingCreated:E Parent:R AutoOpen:E ForceLeft:E "
     "ShowCompanySection:E "},
    {"XbpTreeViewScalable",
     "Init ItemMarked ItemSelected Keyboard Create "},
    {"MenuCompanySection",
     "oTitle:H oMenu:E oCompany:E oNip:E oSettings:E Title:E Expanded:E HeaderHeight:R "},
    {"Ribbon",
     "init create currentSize layout highlight evaluate paint AddTab createBitmap "},
    {"RibbonTab",
     "aSection:H oRibbon:H name:E Init Create AddSection CurrentSize LayOut Highlight Evaluate "},
    {"RibbonSection",
     "oTab:H aParts:H oCaption:H oSeparator:H aCompactedParts:H oBackground:H oFooter:H name:E "
     "compactable:E isCompacted:E drawingArea:E Init Create AddPart CurrentSize UncompactedSize "
     "CompactedSize Layout Highlight Evaluate Motion CompactedMenu CompactedMenuCanActivate "
     "IsCompactedPart Compact Uncompact bitmap footer "},
    {"RibbonPart",
     "oSection:H lHighLight:H oBorder:H init create enter leave highlight evaluate dehighlight "
     "setSize setPos setPosAndSize hide show "},
    {"RibbonCaption",
     "init enter leave "},
    {"RibbonButton",
     "oButton:H oButtonDisabled:H oCaption:H oSection:H lIsEnabled:H aOptions:H name:E image:E "
     "imageDisabled:E activate:E canActivate:E init create currentSize layout evaluate isEnabled "
     "addOption options highlight dehighlight "},
    {"Przegladarka",
     "init setInputFocus show destroy keyboard drukuj itemMarked itemSelected "},
    {"PlanZaznaczanie",
     "aZaznaczenie:R nZaznaczenia:E Zaznacz ZmienZaznaczenie UaktualnijZaznaczenie "
     "ZLiczbaZaznaczonych Zaznaczony iloscZaznaczonych przynajmniejJedenZaznaczony PoZaznaczeniu "
     "dlaKazdegoZaznaczonegoRekordu INIT "},
    {"PlanNumeracja",
     "Numeracja:E UstawNumeracje INIT "},
    {"PlanPodwojny",
     "utworzZakladke drawingAreaResize zmienAktywacjePrzegladarkiDodatkowej "
     "aktualizujPrzegladarkeDodatkowa INIT "},
    {"PolePrzegladarki",
     "oInner:R aSize:H aPustyRekord:H oPager:H lPozwalajZawszeSzukacPoWszystkichZnakach:H "
     "nWorkSpace:P xOstatni:P Filtr:E aBrowsable:E aDataLink:E aAlign:E lPaging:E oBgColor:E "
     "WymuszajSlownik:E WymuszajWybor:E Zablokowane:E Przycisk:E Ostatni:E aOstatniRekord:E "
     "PrzyciskAktywuj:E PrzyciskDezAktywuj:E itemSelected:E bPoUsunieciu:E Plik:E Pola:E Opis:E "
     "Dlugosc:E PozycjaPowrotu:E bWyswietlJako:E bNowy:E bKlonuj:E bEdytuj:E bUsun:E Rekord:E "
     "Okno:E Panel:E Pole:E Przegladarka:E "},
    {"PolePrzegladarkiInner",
     "INIT "},
    {"EksportPrzegladarki",
     "oObj:H arkuszKalkulacyjnyXML:H plikTekstowyOddzielonyTabulacjami:H plikEksportuCSV:H "
     "stronaSieciWeb:H init:E "},
    {"KomorkaTabeli",
     "aRowCol:H oTabela:H xZwrot:H bZmiana:E "},
    {"PrzegladarkaEdytowalna",
     "oXbp:H lZmiennaIloscWierszy:P "},
    {"KomorkaDaty",
     "PoprzedniaData:H lMozeBycPuste:H aRowCol:P oTabela:P xZwrot:P lHasInputFocus:E "
     "lIgnoreSetInputFocus:E bDestroy:E Przycisk:E Pole:E Aktywny:E killInputFocus:E "
     "setInputFocus:E dataZmieniona:E "},
    {"KomorkaZwijana",
     "aRowCol:P oTabela:P xZwrot:P bDestroy:E nShift:E "},
    {"KomorkaZaznaczenia",
     "aRowCol:H oTabela:H xZwrot:H "},
    {"Krok",
     "xOkno:H cID:H oOkno:H aElement:H aMakro:H nLinia:H aLinia:H aIkona:H bPrzedDalej:H cOpis:H "
     "nOpis:H bDalej:H bObecny:H bGdyOtwarty:H lKoniec:H lBezPowrotu:H lBezAnulacji:H "
     "aHistoria:H nHistoriaKrok:H bZachowujHistorie:H nTakKeyCode:H nNieKeyCode:H "
     "aOpcjeKeyCode:H nKrokAktywowany:H bZniszcz:E aNapisLinia:E tak:R nie:R oPole:R aPola:R "
     "aOpcje:R "},
    {"GrupaZakladek",
     "Odstep:P Zakladka:R Wybrana:R "},
    {"GrupaZaznaczenia",
     "Pole:H "},
    {"HyperLacze",
     "nType:H xAction:H lbClick:E init centruj "},
    {"ImageView",
     "oPS:P oBitmap:E file:E init create load display erase lbClick "},
    {"Kolory",
     "Podstawowy:E Dodatkowy:E "},
    {"DragAndDrop",
     "pickup:H initClass:E start:E handle:E allowDrop:E onDragEnter:E onDragMotion:E "
     "onDragDrop:E init:E "},
    {"Wykres2D",
     "init dodajPunkty strefa osie sortujPunkty polaczPunkty utworz poszerz wzglednyWykres "},
    {"PoleDaty",
     "aSeparator:H PoprzedniaData:H lMozeBycPuste:H lIgnoreSetInputFocus:H lSprawdzPoprawnosc:H "
     "Przycisk:E Pole:E Aktywny:E killInputFocus:E setInputFocus:E dataZmieniona:E przyWyjsciu "
     "init create disable enable keyboard editable tabStop hasInputFocus isVisible isEnabled "
     "SprawdzPoprawnosc Wejscie wymagane mozeBycPuste UstawDana UstawPustaDana PobierzDana "
     "wyczysc "},
    {"PoleMiesiaca",
     "poprzedniaData:H aSeparator:H lIgnoreSetInputFocus:H Przycisk:E Pole:E Aktywny:E "
     "killInputFocus:E setInputFocus:E dataZmieniona:E "},
    {"PoleGodziny",
     "poprzedniaGodzina:H aSeparator:H Przycisk:E Aktywny:E killInputFocus:E setInputFocus:E "
     "godzinaZmieniona:E init create disable enable hide editable hasInputFocus "
     "SprawdzPoprawnosc Wejscie wymagane UstawDana PobierzDana obecnaGodzina "},
    {"PoleKursu",
     "data waluta init disable enable menu pobierzZKalendarza pobierz hide show ustawDana "
     "ustawPoleDaty pobierzZDanegoDnia pobierzZDniaPoprzedzajacego wszystkiePodpola edytujTabele "
     "pobierzTabele ustawTabele pobierzDateTabeli ustawDateTabeli "},
    {"PoleKoloru",
     "setColor init create destroy selectColor discardColor pobierzDana ustawDana jestZbytCiemny "},
    {"PoleCzcionki",
     "oSelectFont:H oDiscardFont:H init create destroy selectFont "},
    {"PoleNipu",
     "initClass init create killInputFocus ustawKod ustawNIP pobierzKod pobierzNIP kod "
     "ukryjPrzyciski waliduj zmienFormat ustawDana wymagane wizytowka keyboard disable enable "
     "show hide rejestrKontrahentow rejestrKontrahentowWybierz pobierzZRejestruKontrahentow "
     "ustawPoleKraju krajZPozaUnii zmianaKraju parsuj bezWyboruKraju kodKrajuZPozaUnii "},
    {"PoleNipuProste",
     "init ustawKod ustawNIP pobierzKod pobierzNIP ustawDana INITCLASS "},
    {"PoleStawkiVAT",
     "oStawkiVat:H dData:H lUwzglednijOkresPrzejsciowy:H lUwzglednijZeroTechniczne:H "
     "nTypTransakcji:H "},
    {"PoleKodu",
     "lStandardowyKod:H cPoprzedniKod:H lHasInputFocus:H oMiejscowosc:H Pole:E "},
};

// Turns a visibility into the one-letter suffix used in the table. The two alphabets have to stay
// the same: a letter changed here fails every suffixed name of that visibility until the table
// follows. The result is a string literal, so callers may keep the pointer.
const char* visName(Vis v) {
    // There is no default branch, which lets a compiler that checks switches over enums point out
    // an enumerator that has no letter yet.
    switch (v) {
        case Vis::Exported: return "E";
        case Vis::ReadOnly: return "R";
        case Vis::Protected: return "P";
        case Vis::Hidden: return "H";
    }
    // Reached only by a value none of the cases handles. No table entry uses "?", so such a
    // visibility is reported as a mismatch for any name listed with a letter.
    return "?";
}

// The visibility of the most-derived declaration of the name: its data (a
// member, class variable or access method) first, else its method.
std::string visibilityOf(const Slot& s) {
    // The order of these tests decides the answer when one slot has several parts filled in: the
    // first non-null pointer wins and the rest are not consulted. A slot with both a member and a
    // method of the same name reports the member's visibility, even if the method's differs.
    // Reordering the lines can therefore change results without any change in the classes.
    if (s.member) return visName(s.member->vis);
    if (s.classVarDef) return visName(s.classVarDef->vis);
    // A property with both an access and an assign method is judged by its access method, the
    // reading side. If the two were declared with different visibilities, the table would have to
    // carry the one from the access method.
    if (s.access) return visName(s.access->vis);
    // From here on the name has no member, class variable or access method, so the letter
    // describes a callable, with an instance method taking precedence over a class method.
    if (s.method) return visName(s.method->vis);
    if (s.classMethod) return visName(s.classMethod->vis);
    // Comes last, so it decides only for a name that can be assigned but has no access method and
    // none of the other parts. Without this line a write-only property would yield the empty
    // string and fail any suffix.
    if (s.assign) return visName(s.assign->vis);
    // The slot exists but none of the six parts is set. The empty string equals none of the
    // letters E, R, P or H, so a suffixed name ending here is reported, with nothing between "is"
    // and the comma in the message.
    return "";
}

// A single test covers the whole table, and nothing in its loops stops it early: a missing class
// skips that class, a missing name skips that name, and the rest are still checked.
TEST(ByNameAudit, EveryDocumentedNameIsAnsweredWithItsVisibility) {
    // Messages are collected first and turned into failures after the loops. Each one starts with
    // the class name, which is what tells apart names such as init that occur under many classes.
    std::vector<std::string> faults;
    // Counts tokens read from the table, not successful lookups; it feeds the lower bound at the
    // end of the test.
    std::size_t checked = 0;
    for (const Names& n : kNames) {
        const ClassInfo* ci = ClassInfo::find(n.cls);
        // A missing class gives one fault instead of one for each of its names. The continue is
        // also what keeps the null pointer from reaching ci->lookup below, and it leaves the names
        // of that class out of the count.
        if (!ci) {
            faults.push_back(std::string(n.cls) + ": no such class");
            continue;
        }
        // Built anew for every class, because reading to the end sets the stream's end and fail
        // flags; one stream shared between entries would need them cleared before the next string
        // could be read.
        std::istringstream in(n.names);
        // Extraction skips any run of whitespace, so the trailing space of an entry yields no
        // empty token; the loop ends when there is nothing left to extract.
        for (std::string item; in >> item;) {
            // Incremented before the lookup, so a name that turns out to be missing still counts
            // as checked. The single-name entry of DbNotify adds 1 whether or not oLog is
            // answered.
            ++checked;
            // Gives the position of the first colon, or npos for a bare name. For "nHandle:H" it
            // is 7; for "init" it is npos, and both uses below depend on that difference.
            const std::size_t colon = item.find(':');
            // The position serves as a length here: 7 takes "nHandle" out of "nHandle:H", while
            // npos means "to the end" and takes a bare name whole, so both forms need no separate
            // branch.
            const std::string name = item.substr(0, colon);
            // The name goes in exactly as the table spells it, with no change of case. Spellings
            // such as initClass and INITCLASS under one class are therefore two separate lookups,
            // and how they relate is decided by lookup alone.
            const Slot* s = ci->lookup(name);
            // This is the whole check for a bare name, and it must come before the visibility
            // check, which dereferences the slot.
            if (!s) {
                faults.push_back(std::string(n.cls) + ":" + name + " is not answered");
                continue;
            }
            // A bare name is done once it has been answered. Going on would be wrong as well as
            // needless: npos + 1 wraps to 0, so the expected visibility would become the entire
            // name, for example "init", and could not equal a single letter.
            if (colon == std::string::npos) continue;
            // The expected text starts just after the colon: for "nHandle:H" that is position 8,
            // giving "H". Everything up to the end of the token is taken, so a suffix longer than
            // one letter fails the comparison instead of being cut short.
            const std::string want = item.substr(colon + 1), have = visibilityOf(*s);
            // The comparison is for exact equality, with no ordering between visibilities: a
            // member that becomes more visible fails just like one that becomes less so. If oLog
            // of DbNotify were exported, the message would read "DbNotify:oLog is E, not H", with
            // the actual letter first and the table's second.
            if (have != want) faults.push_back(std::string(n.cls) + ":" + name + " is " + have + ", not " + want);
        }
    }
    // ADD_FAILURE records a failure without leaving the test, so each collected message appears as
    // its own failure and the count below is still checked.
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // Keeps the test from passing on almost nothing. With an emptied table, or a splitting loop
    // that stopped reading tokens, there would be no faults to report, and only this bound would
    // fail. It is a floor, not an exact count, so adding names needs no change here, while
    // removing many entries may call for lowering it.
    EXPECT_GT(checked, 1000u);
}

}  // namespace
}  // namespace kad
