# airintake_embed_qt_translations(TARGET): compiles Qt's own catalogues (the
# fields' context menu and Qt's other texts, one catalogue a language) into
# TARGET, under :/qt-translations, each named qt_<language>.qm as the program
# asks for it. The Windows program needs them so: its Qt is linked in and has
# no folder of its own on the user's machine. They are Debian's
# (qt6-translations-l10n), made for the very Qt the Windows build is built from.
set(AIRINTAKE_QT_TRANSLATIONS_DIR /usr/share/qt6/translations
    CACHE PATH "Qt's .qm catalogues, compiled into the Windows program")

function(airintake_embed_qt_translations target)
    set(folder ${AIRINTAKE_QT_TRANSLATIONS_DIR})
    file(GLOB base_catalogues "${folder}/qtbase_*.qm")
    if(NOT base_catalogues)
        message(FATAL_ERROR
            "no Qt catalogues in ${folder} (Debian's qt6-translations-l10n has them)")
    endif()
    # The qt_<language>.qm Debian installs only names the modules' own
    # catalogues, of which the program uses qtbase's: that one takes its name.
    # A few languages have only the older catalogue that holds every module's
    # texts, under qt_<language>.qm itself (qt_help_* belong to Qt Assistant).
    set(catalogues)
    foreach(catalogue IN LISTS base_catalogues)
        get_filename_component(name ${catalogue} NAME)
        string(REGEX REPLACE "^qtbase_" "qt_" alias ${name})
        set_source_files_properties(${catalogue} PROPERTIES QT_RESOURCE_ALIAS ${alias})
        list(APPEND catalogues ${catalogue})
    endforeach()
    file(GLOB whole_catalogues "${folder}/qt_*.qm")
    foreach(catalogue IN LISTS whole_catalogues)
        get_filename_component(name ${catalogue} NAME)
        string(REGEX REPLACE "^qt_" "qtbase_" base_name ${name})
        if(NOT name MATCHES "^qt_help_" AND NOT EXISTS "${folder}/${base_name}")
            set_source_files_properties(${catalogue} PROPERTIES QT_RESOURCE_ALIAS ${name})
            list(APPEND catalogues ${catalogue})
        endif()
    endforeach()
    qt_add_resources(${target} ${target}_qt_translations
        PREFIX /qt-translations
        FILES ${catalogues})
endfunction()
