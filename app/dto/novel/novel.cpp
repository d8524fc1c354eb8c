/*
 * Holds the fixed catalogue of texts and fetches a text's summary on request. An entry carries
 * only descriptive data; getContent uses its contentType to choose the reader and its subjectId to
 * choose the subject, so the pair must match a record of the content library. setTexts filters the
 * catalogue by forUtme into a new vector, which the caller owns.
 */
#include "dto/novel/novel.h"

#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"

namespace wf {

Novel::Novel(QString author, int subjectId, QString coverFile, QString title, NovelOptions named)
    : author_(std::move(author)),
      subjectId_(subjectId),
      coverFile_(std::move(coverFile)),
      title_(std::move(title)),
      forUtme_(named.forUtme),
      contentType_(std::move(named.contentType)) {}

const std::vector<Novel>& Novel::list() {
  // Nothing sorts the entries later, so their order here, alphabetical by title, is the order that
  // callers get. The vector lives to the end of the run, so references into it stay valid.
  static const std::vector<Novel> catalogue = {
      Novel("Tobi Adeyemi-Clarke", 62, "a_government_driver_on_his_retirement.jpg",
            "A GOVERNMENT DRIVER ON HIS RETIREMENT"),
      Novel("Edwin Marlowe-Vance", 78, "a_midsummer_nights_dream.jpg", "A MIDSUMMER NIGHT'S DREAM"),
      Novel("Dafydd Lorne", 72, "bat.jpg", "BAT"),
      Novel("Gerald Hopewell", 74, "binsey_poplars.jpg", "BINSEY POPLARS"),
      Novel("Amadou Seydou-Faye", 63, "black_woman.jpg", "BLACK WOMAN"),
      Novel("Rhys Caradoc", 65, "do_not_go_gentle_into_that_good_night.jpg", "DO NOT GO GENTLE INTO THAT GOOD NIGHT"),
      Novel("Marcus Delaney", 68, "fences.jpg", "FENCES"),
      Novel("Lionel Ashby-Grant", 69, "invisible_man.jpg", "INVISIBLE MAN"),
      Novel("Chinwe Umeh-Bassey", 58, "let_me_die_alone.jpg", "LET ME DIE ALONE"),
      Novel("Ifeoma Durojaiye-Penn", 77, "look_back_in_anger.jpg", "LOOK BACK IN ANGER", {.forUtme = true}),
      Novel("Bayo Ekundayo-Ross", 64, "raider_of_the_treasure_trove.jpg", "RAIDER OF THE TREASURE TROVE"),
      Novel("Kelechi Amadi-Worth", 70, "second_class_citizen.jpg", "SECOND CLASS CITIZEN", {.forUtme = true}),
      Novel("Nia Holloway", 71, "the_caged_bird.jpg", "THE CAGED BIRD"),
      Novel("Thomas Ellery", 67, "the_good_morrow.jpg", "THE GOOD MORROW"),
      Novel("Kofi Mensah-Dore", 60, "the_grieved_lands_of_africa.jpg", "THE GRIEVED LANDS OF AFRICA"),
      Novel("Arthur Penwright", 73, "the_journey_of_the_magi.jpg", "THE JOURNEY OF THE MAGI"),
      Novel("Musa Garba-Lane", 61, "the_leader_and_the_led.jpg", "THE LEADER AND THE LED"),
      Novel("Halima Obi-Strand", 18, "the_life_changer.jpg", "THE LIFE CHANGER",
            {.forUtme = true, .contentType = "main"}),
      Novel("Yusuf Danlami-Rhodes", 76, "the_lion_and_the_jewel.jpg", "THE LION AND THE JEWEL", {.forUtme = true}),
      Novel("Adaeze Nwosu-Hart", 66, "the_song_of_the_women_of_my_land.jpg", "THE SONG OF THE WOMEN OF MY LAND"),
      Novel("Ruth Oyelaran-Maddox", 75, "unexpected_joy_at_dawn.jpg", "UNEXPECTED JOY AT DAWN", {.forUtme = true}),
      Novel("Eleanor Brightwater", 59, "wuthering_heights.jpg", "WUTHERING HEIGHTS", {.forUtme = true}),
  };
  return catalogue;
}

std::vector<Novel> Novel::setTexts() {
  std::vector<Novel> shown;
  // Of the 22 entries, 6 pass this test.
  for (const Novel& novel : list())
    if (novel.forUtme()) shown.push_back(novel);
  return shown;
}

QFuture<QString> Novel::getContent() const {
  // The continuation captures nothing from this Novel, so it does not depend on the entry still
  // existing when the subject arrives. If the read fails, it is skipped and the failure passes on
  // to the returned future.
  return FileReader::contentType(contentType_).getCourse(subjectId_).then([](const Course& course) {
    // A missing syllabus and an empty one are treated alike; one of blanks only is returned as it
    // is.
    return course.syllabus && !course.syllabus->isEmpty() ? *course.syllabus : kNoContent;
  });
}

QString Novel::toString() const {
  // The flag's text is wrapped in a QString because + cannot join two plain literals.
  return "forUtme = " + QString(forUtme_ ? "true" : "false") + ", title = " + title_ + ", imageFile = " + coverFile_;
}

}  // namespace wf
