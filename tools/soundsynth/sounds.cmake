# Synthesizes every recipe in content/audio/recipes/ into the generated content folder, as
# audio/<name>.wav, where the game looks after the authored content; music (a song that
# loops) as audio/<name>.ogg, by soundsynth's rule (sound_file.hpp). A recipe with
# "variants" makes <name>_1.wav, <name>_2.wav, ... The target `sounds` builds them all.
set(SOUND_SOURCE_DIR ${COMETSHOT_CONTENT_DIR}/audio)
set(SOUND_OUTPUT_DIR ${COMETSHOT_GENERATED_CONTENT_DIR}/audio)
set(SOUND_INSTRUMENTS ${SOUND_SOURCE_DIR}/instruments.json)
file(GLOB SOUND_RECIPES CONFIGURE_DEPENDS ${SOUND_SOURCE_DIR}/recipes/*.json)
# The names a recipe makes depend on its variants: read again when any recipe changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOUND_RECIPES})

set(SOUND_FILES)
foreach(recipe ${SOUND_RECIPES})
    get_filename_component(name ${recipe} NAME_WE)
    file(READ ${recipe} text)
    string(JSON variants ERROR_VARIABLE no_variants LENGTH "${text}" variants)
    string(JSON type ERROR_VARIABLE no_type GET "${text}" type)
    string(JSON loop ERROR_VARIABLE no_loop GET "${text}" loop)
    set(extension .wav)
    if(type STREQUAL "song" AND loop)
        set(extension .ogg)
    endif()
    set(outputs)
    if(no_variants)
        list(APPEND outputs ${SOUND_OUTPUT_DIR}/${name}${extension})
    else()
        foreach(i RANGE 1 ${variants})
            list(APPEND outputs ${SOUND_OUTPUT_DIR}/${name}_${i}${extension})
        endforeach()
    endif()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND soundsynth_tool --instruments ${SOUND_INSTRUMENTS} --out ${SOUND_OUTPUT_DIR} ${recipe}
        DEPENDS ${recipe} ${SOUND_INSTRUMENTS} soundsynth_tool
        COMMENT "Synthesizing ${name}"
        VERBATIM)
    list(APPEND SOUND_FILES ${outputs})
endforeach()
add_custom_target(sounds ALL DEPENDS ${SOUND_FILES})

# Sounds that no recipe makes any more (a recipe renamed, music once written as WAV) go, so
# that they are neither found nor installed.
file(GLOB SOUND_STALE_FILES ${SOUND_OUTPUT_DIR}/*.wav ${SOUND_OUTPUT_DIR}/*.ogg)
list(REMOVE_ITEM SOUND_STALE_FILES ${SOUND_FILES})
if(SOUND_STALE_FILES)
    file(REMOVE ${SOUND_STALE_FILES})
endif()
