# The warnings of our own code: every target of ours is given them through
# kadmoria_warnings(target), with the compilers' known false positives switched
# off for the files named below only, so that a real fault in any other file
# stays an error. Warnings are errors only where KADMORIA_WERROR is on (the
# test command, CI and the install check turn it on): a user's build must not
# stop on a compiler's false positive in a configuration nobody listed below.
option(KADMORIA_WERROR "Treat the warnings of our own code as errors" OFF)
set(KADMORIA_WARNINGS -Wall -Wextra)
if(KADMORIA_WERROR)
  list(APPEND KADMORIA_WARNINGS -Werror)
endif()

# The compilers' false positives, each switched off for the files named here
# only, one entry a file: "compiler [configurations] file: options", the file
# named from the source root. The configurations, comma-separated, name the
# builds that report it (none named: every build): san (AddressSanitizer and
# UBSan, as the test command builds), plain (-O2 without sanitizers,
# RelWithDebInfo) and o3 (-O3, Release). gcc entries hold for GCC 12 and
# older: once std::variant, std::function and <regex> are inlined it reports
# -Wmaybe-uninitialized inside them, -Wrestrict inside std::string's own copy
# routines, and -Warray-bounds inside std::make_shared of a part (it reads the
# size of the object's base), all three mended in GCC 13; which files it
# reports depends on how much it inlines, so on the configuration. clang
# entries: a template that cannot mark its hooks override for every base
# (Scalable over a Scalable).
set(KADMORIA_FALSE_POSITIVES
  "gcc access/Haslo.cpp: -Wno-maybe-uninitialized"
  "gcc arraybrowse/KomorkaLiczby.cpp: -Wno-maybe-uninitialized"
  "gcc arraybrowse/PrzegladarkaMenu.cpp: -Wno-maybe-uninitialized"
  "gcc bench/ArrayBrowseBench.cpp: -Wno-maybe-uninitialized"
  "gcc bench/BrowseExportBench.cpp: -Wno-maybe-uninitialized"
  "gcc bench/FooterBench.cpp: -Wno-maybe-uninitialized"
  "gcc bench/GridBench.cpp: -Wno-maybe-uninitialized"
  "gcc bench/GridInputBench.cpp: -Wno-maybe-uninitialized"
  "gcc composite/ImageView.cpp: -Wno-maybe-uninitialized"
  "gcc controls/Panel.cpp: -Wno-maybe-uninitialized"
  "gcc controls/ProstyPrzycisk.cpp: -Wno-maybe-uninitialized"
  "gcc controls/RamkaWiecejMniej.cpp: -Wno-maybe-uninitialized"
  "gcc controls/XbpToolBarPushButton.cpp: -Wno-maybe-uninitialized"
  "gcc core/OknoSledzenia.cpp: -Wno-maybe-uninitialized"
  "gcc core/UstawieniaOkna.cpp: -Wno-maybe-uninitialized"
  "gcc editors/OknoEdycjiZapis.cpp: -Wno-maybe-uninitialized"
  "gcc editors/OknoZZalacznikamiMenu.cpp: -Wno-maybe-uninitialized"
  "gcc fields/EditMenu.cpp: -Wno-maybe-uninitialized"
  "gcc fields/PoleOpisu.cpp: -Wno-maybe-uninitialized"
  "gcc fields/PoleZaznaczenia.cpp: -Wno-maybe-uninitialized"
  "gcc fields/datetime/Pickers.cpp: -Wno-maybe-uninitialized"
  "gcc formats/DsvFile.cpp: -Wno-maybe-uninitialized"
  "gcc grid/XbpBrowseColumns.cpp: -Wno-maybe-uninitialized"
  "gcc integration/SendMailUstawienia.cpp: -Wno-maybe-uninitialized"
  "gcc lists/EksportPrzegladarkiTekst.cpp: -Wno-maybe-uninitialized"
  "gcc lists/PlanZaznaczanie.cpp: -Wno-maybe-uninitialized"
  "gcc lists/PolePrzegladarkiZrodlo.cpp: -Wno-maybe-uninitialized"
  "gcc lists/WydrukPrzegladarki.cpp: -Wno-maybe-uninitialized"
  "gcc menu/MenuCompanySection.cpp: -Wno-maybe-uninitialized"
  "gcc menu/MenuSearchSection.cpp: -Wno-maybe-uninitialized"
  "gcc menu/MenuSection.cpp: -Wno-maybe-uninitialized"
  "gcc menu/MenuSectionItems.cpp: -Wno-maybe-uninitialized"
  "gcc menu/MenuStructureItem.cpp: -Wno-maybe-uninitialized"
  "gcc menu/Ribbon.cpp: -Wno-maybe-uninitialized -Wno-array-bounds"
  "gcc menu/RibbonSection.cpp: -Wno-maybe-uninitialized"
  "gcc outside/auxlib/quorvane/LastException.cpp: -Wno-maybe-uninitialized"
  "gcc outside/host/DefaultHostFakes.cpp: -Wno-maybe-uninitialized"
  "gcc outside/host/HostGlowneOkno.cpp: -Wno-maybe-uninitialized"
  "gcc outside/sibling/EventLoop.cpp: -Wno-maybe-uninitialized"
  "gcc outside/sibling/SqlManager.cpp: -Wno-maybe-uninitialized"
  "gcc outside/sibling/SqlWorkArea.cpp: -Wno-maybe-uninitialized"
  "gcc outside/sibling/WindowFunctions.cpp: -Wno-maybe-uninitialized"
  "gcc platform/gui/XbpComboBox.cpp: -Wno-maybe-uninitialized"
  "gcc platform/gui/XbpIWindow.cpp: -Wno-maybe-uninitialized"
  "gcc platform/gui/XbpListBox.cpp: -Wno-maybe-uninitialized"
  "gcc platform/gui/XbpMenuBar.cpp: -Wno-maybe-uninitialized"
  "gcc scaling/SystemPomocy.cpp: -Wno-maybe-uninitialized"
  "gcc tests/access/EnumeratorRekordowTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/access/LoginDialogTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/access/LogowanieTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/access/OpcjeSqlOknoTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/arraybrowse/KreatorOknoTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/arraybrowse/KreatorPicturesTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/arraybrowse/KrokKlawiszeTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/arraybrowse/KrokNawigacjaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/arraybrowse/KrokTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/arraybrowse/PrzegladarkaKreatorTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/arraybrowse/SearchTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/arraybrowse/SiblingFunctionsTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/ContextMenuTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/FootersTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/KeyboardTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/LayoutMemoryTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/LookCacheTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/MoveColumnsTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/NumberColumnTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/PagerTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/PagingTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/ProstaPrzegladarkaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/browse/TypeToSearchTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/composite/Wykres2DTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/controls/NapisAutoItTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/controls/PeripheralPicturesTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/controls/ProstyPrzyciskTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/controls/PrzyciskListyTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/controls/RamkaPrzyciskowTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/controls/XbpToolBarPushButtonTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/core/AutoItTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/core/DbNotifyTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/core/OknoSledzeniaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/core/UstawieniaOknaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/display/LiveDisplayTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/display/MenuOnScreenTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/display/WheelOnScreenTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/demo/OknoKontrahentaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/editors/OknoEdycjiOpcjiPictureTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/editors/OknoEdycjiRarerRoadsTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/editors/OknoSzukaniaPictureTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/editors/OknoSzukaniaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/editors/OknoZZalacznikamiMenuTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/editors/OknoZZalacznikamiTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/editors/OpcjeCustomTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/fields/KalkulatorTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/fields/PolePojedynczeTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/fields/PoleRaportowaniaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/fields/datetime/PickersTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/fields/identifiers/KlasyfikatoryTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/fields/identifiers/PolaDokumentuPicturesTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/fields/identifiers/PoleRejestruTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/fields/identifiers/PoleTypuTransakcjiTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/formats/DsvFileSettingsTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/formats/DsvImportMappingTest.cpp: -Wno-restrict"
  "gcc tests/formats/DsvImportRunTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/ColumnSetTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/ColumnTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/ConstructionTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/EventsTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/ModelTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/NavigationTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/PictureTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/PresentationTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/RefreshTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/ScrollTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/SizingTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/grid/StabilisationTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/gui/DrawingTest.cpp: -Wno-array-bounds"
  "gcc tests/gui/MenuAndDialogTest.cpp: -Wno-array-bounds"
  "gcc tests/gui/MenuWorkTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/host/HostMenuTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/integration/SendMailUstawieniaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/integration/WyborLogaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/integration/ZplPrinterTest.cpp: -Wno-array-bounds"
  "gcc tests/lists/EksportPrzegladarkiTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/ImportPrzegladarkiTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/ListsClasses.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/PicturesTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/PlanAkcjeTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/PlanFiltrTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/PlanNumeracjaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/PlanPodwojnyTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/PlanTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/PlanZaznaczanieTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/lists/WydrukPrzegladarkiTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/macro/AssignmentTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/FunkcjeGeneratorTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/MainWindowMenuTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/MainWindowSearchTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/MenuCompanySectionTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/MenuSearchSectionTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/MenuSectionTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/MenuStructureTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/MenuTest.cpp: -Wno-maybe-uninitialized -Wno-array-bounds"
  "gcc tests/menu/RibbonPicturesTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/RibbonSectionTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/menu/RibbonTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/runtime/AwaitedClassesTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/runtime/RuntimeStateTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/runtime/StdArrayTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/scaling/DpiScaleTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/scaling/ScalableTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/sibling/ArrayFunctionsTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/sibling/WindowsAndLoopsTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/windows/GlowneOknoTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/windows/MainWindowPictureTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/windows/OknoModalneTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/windows/OknoNormalneTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/windows/PoleWyszukiwaniaTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/windows/PytanieNaCzasTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/windows/WindowStackTest.cpp: -Wno-maybe-uninitialized"
  "gcc tests/windows/ZarzadzaniePytaniamiIPowiadomieniamiTest.cpp: -Wno-maybe-uninitialized"
  "gcc tools/demo/PrzegladarkaKontrahentow.cpp: -Wno-maybe-uninitialized"
  "gcc windows/GlowneOkno.cpp: -Wno-maybe-uninitialized"
  "gcc windows/OknoBazowe.cpp: -Wno-maybe-uninitialized"
  "gcc windows/OknoModalne.cpp: -Wno-maybe-uninitialized"
  "gcc windows/OknoNormalne.cpp: -Wno-maybe-uninitialized"
  "gcc xml/XmlSigning.cpp: -Wno-maybe-uninitialized"
  "gcc xml/XmlValidation.cpp: -Wno-maybe-uninitialized"
  "clang controls/XbpToolBar.cpp: -Wno-inconsistent-missing-override"
  "clang tests/controls/PeripheralPicturesTest.cpp: -Wno-inconsistent-missing-override"
  "clang tests/controls/XbpToolBarPushButtonTest.cpp: -Wno-inconsistent-missing-override"
  "clang tests/controls/XbpToolBarTest.cpp: -Wno-inconsistent-missing-override"
)

set_property(GLOBAL PROPERTY KADMORIA_WARNED_TARGETS "")
function(kadmoria_warnings target)
  target_compile_options(${target} PRIVATE ${KADMORIA_WARNINGS})
  kadmoria_warning_configuration(_configuration)
  if(_configuration STREQUAL "o3" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    foreach(_w ${KADMORIA_O3_FLOW_WARNINGS})
      target_compile_options(${target} PRIVATE -Wno-error=${_w})
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY KADMORIA_WARNED_TARGETS ${target})
endfunction()

# At -O3 GCC 12 inlines far more, and its flow warnings (the same false
# positives inside the standard library's templates) move from file to file
# with any edit of what is inlined; named file by file they would break
# the Release build at the next unrelated change. In the o3 configuration
# they are reported but are not errors; every other warning still is.
set(KADMORIA_O3_FLOW_WARNINGS maybe-uninitialized array-bounds restrict stringop-overflow
    stringop-overread dangling-pointer use-after-free free-nonheap-object)

# The configuration this build is, in the names the entries above use.
function(kadmoria_warning_configuration out)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _type)
  if(KADMORIA_SANITIZE OR KADMORIA_TSAN OR KADMORIA_FUZZ)
    set(${out} san PARENT_SCOPE)
  elseif(_type STREQUAL "RELEASE")
    set(${out} o3 PARENT_SCOPE)
  else()
    set(${out} plain PARENT_SCOPE)
  endif()
endfunction()

# Run once at the end of the top level, when every target has its sources.
function(kadmoria_quiet_false_positives)
  set(_compiler "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set(_compiler gcc)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(_compiler clang)
  endif()
  kadmoria_warning_configuration(_configuration)
  get_property(_targets GLOBAL PROPERTY KADMORIA_WARNED_TARGETS)
  foreach(_entry ${KADMORIA_FALSE_POSITIVES})
    if(NOT _entry MATCHES "^(gcc|clang) (([a-z0-9,]+) )?([^ :]+): (.+)$")
      message(FATAL_ERROR "cmake/Warnings.cmake: not an entry: ${_entry}")
    endif()
    set(_for ${CMAKE_MATCH_1})
    string(REPLACE "," ";" _configurations "${CMAKE_MATCH_3}")
    set(_path ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_4})
    separate_arguments(_options UNIX_COMMAND "${CMAKE_MATCH_5}")
    if(NOT EXISTS ${_path})
      message(FATAL_ERROR "cmake/Warnings.cmake names ${CMAKE_MATCH_4}, which does not exist")
    endif()
    foreach(_c ${_configurations})
      if(NOT _c MATCHES "^(san|plain|o3)$")
        message(FATAL_ERROR "cmake/Warnings.cmake: ${_c} is no configuration (san, plain, o3): ${_entry}")
      endif()
    endforeach()
    if(NOT _for STREQUAL _compiler)
      continue()
    endif()
    if(_configurations AND NOT _configuration IN_LIST _configurations)
      continue()
    endif()
    foreach(_target ${_targets})
      get_target_property(_sources ${_target} SOURCES)
      get_target_property(_dir ${_target} SOURCE_DIR)
      foreach(_source ${_sources})
        cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY ${_dir} NORMALIZE)
        if(_source STREQUAL _path)
          set_property(SOURCE ${_path} TARGET_DIRECTORY ${_target} APPEND PROPERTY COMPILE_OPTIONS ${_options})
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
