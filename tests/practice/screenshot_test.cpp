// Pictures of every practice page and dialog for looking at; runs only when WF_SCREENSHOT_DIR
// names a folder.
#include "components/outlined_dropdown_button.h"
#include "fragments/exam/question_display.h"
#include "dialogs/select_flash_card_subject_dialog.h"
#include "pages/practice/prepare_topic_practice_page.h"
#include "dialogs/select_class_dialog.h"
#include "pages/practice/select_practice_topic_page.h"
#include "pages/practice/select_practice_type_page.h"
#include "practice_fixture.h"
#include "screenshots.h"
#include "test_registry.h"

#include <QComboBox>

using namespace wf;
using namespace wf::test;

// One slot walks the practice flow on a single Root per window size. Steps build on one another:
// topics clicked on one page feed the next, and the pops bring the hub back before the flash card
// dialog opens. A wait that times out returns from the slot, so the later pictures of that size
// are not made.
class PracticeScreenshots : public QObject {
  Q_OBJECT
  // The page after its last repaint; with the dialog over it, dimmed, as the candidate sees it.
  static void save(Root& root, const QString& name, QWidget* dialog = nullptr) {
    // The wait keeps the event loop running, so pending layouts and paints are handled before the
    // grab.
    QTest::qWait(150);
    keepShot(dialog ? dialogOverDimmedPage(root.nav.get(), dialog) : root.nav->grab(), name);
  }
  // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so it
  // is emitted by hand. A text that is not in the list gives -1, which clears the selection
  // instead of failing here.
  static void choose(OutlinedDropdownButton* dropdown, const QString& text) {
    const int index = dropdown->comboBox()->findText(text);
    dropdown->comboBox()->setCurrentIndex(index);
    emit dropdown->comboBox()->activated(index);
  }

 private slots:
  void pages_data() { addSizeRows(); }
  void pages() {
    QFETCH(QSize, size);
    WF_NEEDS_SCREENSHOT_FOLDER();
    openPrefs();
    const QString tag = sizeTag(size);
    PracticeRoutes routes;
    Root root(size);
    root.nav->push(RouteRecorder::stub("Home"));
    root.nav->pushNamed("/select-practice-type-page");
    save(root, "practice_hub_" + tag);

    auto* classes = SelectClassDialog::showDialog(root.nav.get());
    QTRY_VERIFY_WITH_TIMEOUT(!classes->isLoading(), kWaitMs);
    save(root, "practice_class_dialog_" + tag, classes);
    classes->reject();

    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->contentType = "main";
    arg->course = sampleCourseById(2);
    root.nav->pushNamed("/select-practice-topic-page", arg);
    auto* topics = top<SelectPracticeTopicPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(topics->isLoaded(), kWaitMs);
    click(cardWith(topics, "TopicRow", "topicId", 253));
    click(cardWith(topics, "TopicRow", "topicId", 251));
    save(root, "practice_topics_" + tag);

    // A subject without topics for the class: what the page says in their place.
    auto none = std::make_shared<SelectPracticeTopicArg>();
    none->contentType = "main";
    none->course = sampleCourseById(18);
    Classification ss1;
    ss1.id = 1;
    ss1.title = "SS 1";
    none->classification = ss1;
    root.nav->pushNamed("/select-practice-topic-page", none);
    QTRY_VERIFY_WITH_TIMEOUT(top<SelectPracticeTopicPage>(root)->isLoaded(), kWaitMs);
    save(root, "practice_topics_none_for_class_" + tag);
    root.nav->pop();

    // A copy, because the topics page below was opened with arg and this argument gets more
    // topics.
    auto prepareArg = std::make_shared<SelectPracticeTopicArg>(*arg);
    prepareArg->topics = topics->selectedTopics();
    prepareArg->addTopic(sampleTopics(3).front());
    prepareArg->course = sampleCourseById(2);
    root.nav->pushNamed("/prepare-topic-practice-page", prepareArg);
    auto* prepare = top<PrepareTopicPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!prepare->isLoading(), kWaitMs);
    click(prepare->selectors().value(0)->allTile());
    QCoreApplication::processEvents();
    save(root, "practice_prepare_" + tag);
    root.nav->pop();
    // The first pop leaves the prepare page and this one the topics page, so topics is not used
    // from here on.
    root.nav->pop();

    auto* flash = showFlashCardDialog(root.nav.get());
    QTRY_VERIFY_WITH_TIMEOUT(!flash->courses().empty(), kWaitMs);
    choose(flash->subjectDropdown(), "MATHEMATICS");
    // There is no session dropdown until a subject is chosen, so its pointer is polled before use.
    QTRY_VERIFY_WITH_TIMEOUT(flash->sessionDropdown(), kWaitMs);
    choose(flash->sessionDropdown(), "2021");
    save(root, "flash_dialog_" + tag, flash);
    flash->reject();

    auto dto = std::make_shared<FlashCardPracticeDto>();
    dto->course = sampleCourseById(2);
    dto->courseSession = FileReaderJson("main").listCourseSessions(2).result().front();
    dto->numOfQuestions = 5;
    root.nav->pushNamed("/flash-card-practice-page", dto);
    auto* page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    save(root, "flash_front_" + tag);
    const Question q = *page->practice()->current();
    // Picks the first option that is not the answer: with options A to D and answer A, it passes A
    // and clicks B.
    for (DisplayOption* o : page->card()->front()->findChildren<DisplayOption*>())
      if (o->letter() != q.answer) {
        click(o);
        break;
      }
    save(root, "flash_back_wrong_" + tag);
    // Five passes match numOfQuestions. Pass 0 moves on from the question answered wrongly above,
    // pass 1 answers with the first option, and passes 2 to 4 go on without answering. The
    // right-answer picture is made only if that first option happens to be correct.
    for (int i = 0; i < 5; ++i) {
      QTRY_VERIFY_WITH_TIMEOUT(!page->isPending(), kWaitMs);
      if (i == 1) {
        click(page->card()->front()->findChildren<DisplayOption*>().value(0));
        const Question now = *page->practice()->current();
        if (now.answer == page->card()->front()->findChildren<DisplayOption*>().value(0)->letter())
          save(root, "flash_back_right_" + tag);
      }
      click(page->nextButton());
    }
    MessageDialog* done = nullptr;
    // The assignment sits inside the polled condition, so done holds the dialog found by the last
    // poll.
    QTRY_VERIFY_WITH_TIMEOUT((done = page->completionDialog()) != nullptr, kWaitMs);
    save(root, "flash_score_" + tag, done);
    done->reject();
  }
};

WF_REGISTER_TEST(PracticeScreenshots)
#include "screenshot_test.moc"
