/*
 * Supplies the catalogue entry for game 10: which controller and template to use, where its
 * pictures come from, and the texts and skill weights that describe it. The pictures come from the
 * shared pool, so the pool's own registration function is plugged in directly. The translated text
 * explains the skill choice and is found through its key.
 */
#include "game/games/g10_same_picture/SamePictureInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g10_same_picture/SamePictureTemplate.h"

namespace game {

namespace {
// Why it trains what it trains, in every language.
constexpr const char* kTexts = R"xml(<Texts>
  <TextKey name="skill_why10">
    <EN>Finding the twin of the sample among look-alikes is a test of speed and focus.</EN>
    <ES>Encontrar la gemela de la muestra entre imágenes parecidas pone a prueba la rapidez y la concentración.</ES>
    <CAT>Trobar la bessona de la mostra entre imatges semblants posa a prova la rapidesa i la concentració.</CAT>
    <FR>Trouver le jumeau du modèle parmi des sosies met à l'épreuve la rapidité et la concentration.</FR>
    <IT>Trovare il gemello del campione tra immagini simili mette alla prova rapidità e concentrazione.</IT>
    <PT>Achar a gêmea da amostra entre imagens parecidas testa a rapidez e o foco.</PT>
    <RU>Найти двойника образца среди похожих картинок — проверка скорости и внимания.</RU>
    <JA>似た絵の中から見本と同じ絵を見つけるのは、スピードと集中力のテストです。</JA>
    <CH>在相似的图片中找出和样本一样的那张，考验速度和专注。</CH>
    <TU>Benzer resimler arasında örneğin ikizini bulmak hızın ve dikkatin sınavıdır.</TU>
    <IN>मिलते-जुलते चित्रों में नमूने का जुड़वाँ ढूँढना गति और ध्यान की परीक्षा है।</IN>
    <IND>Menemukan kembaran contoh di antara gambar yang mirip menguji kecepatan dan fokus.</IND>
    <AL>Den Zwilling der Vorlage unter ähnlichen Bildern zu finden, prüft Tempo und Konzentration.</AL>
    <EG>إيجاد توأم العيّنة بين صور متشابهة اختبار للسرعة والتركيز.</EG>
  </TextKey>
</Texts>)xml";
}  // namespace

// The reference stays valid until the program ends, so callers may keep it.
const GameInfo& SamePictureInfo() {
    // Initialised once, at the first call. Renaming the TextKey in kTexts means changing
    // skillsWhyKey as well, as nothing at compile time links the two strings. Speed weighs 0.6 and
    // attention 0.4, together 1.
    static const GameInfo info{
        .index = 10,
        .controller = "SamePictureGame",
        .build = BuildSamePictureTemplate,
        .nameKey = "game_name10",
        .helpKey = "txt_game10",
        .texts = kTexts,
        .icon = "samePicture",
        .registerContent = content::PicturePool::Register,
        .skills = {{Skill::Speed, 0.6f}, {Skill::Attention, 0.4f}},
        .skillsWhyKey = "skill_why10",
    };
    return info;
}

}  // namespace game
