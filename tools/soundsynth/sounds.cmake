# Synthesizes every recipe in content/audio/recipes/ into the generated content folder, as
# audio/<name>.wav, where the game looks after the authored content. A recipe with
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
    set(outputs)
    if(no_variants)
        list(APPEND outputs ${SOUND_OUTPUT_DIR}/${name}.wav)
    else()
        foreach(i RANGE 1 ${variants})
            list(APPEND outputs ${SOUND_OUTPUT_DIR}/${name}_${i}.wav)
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
