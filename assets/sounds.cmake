# Music (snd/*.mp3) and the button click (snd/snare.wav), made by the sound synthesiser.
set(PR_MUSIC_TRACKS bgm_ez_aa newbgm3 newbgm1 bgm_ez_d bgm_ez_e bgm_ez_f bgm_ez_g bgm_ez_i bgm_ez_h bgm_ez_j)

set(sound_outputs "")
foreach(track ${PR_MUSIC_TRACKS})
  set(mp3 ${PR_ASSET_ROOT}/snd/${track}.mp3)
  add_custom_command(
    OUTPUT ${mp3}
    COMMAND sound-synth music ${track} ${mp3}
    DEPENDS sound-synth
    COMMENT "Synthesising snd/${track}.mp3"
    VERBATIM)
  list(APPEND sound_outputs ${mp3})
endforeach()

set(click ${PR_ASSET_ROOT}/snd/snare.wav)
add_custom_command(
  OUTPUT ${click}
  COMMAND sound-synth click ${click}
  DEPENDS sound-synth
  COMMENT "Synthesising snd/snare.wav"
  VERBATIM)
list(APPEND sound_outputs ${click})

add_custom_target(asset_sounds DEPENDS ${sound_outputs})
add_dependencies(assets asset_sounds)
