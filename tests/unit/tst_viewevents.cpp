// Browser-view events on fake views: what the active tab shows, what a
// background tab keeps to itself, loading pictures, and the document hook.
#include "commandbar/CommandBar.h"
#include "commandbar/SkinLoader.h"
#include "core/Keys.h"
#include "support/Fakes.h"
#include "support/StripFixture.h"
#include "support/TestMain.h"
#include "tabs/ActiveTabPresenter.h"
#include "tabs/EveryTabSignals.h"
#include "tabs/LoadingPictures.h"
#include "tabs/TabStrip.h"

using namespace platform;
using namespace commandbar;

namespace {

struct Events : StripFixture
{
    ActiveTabPresenter& events = subsystem.presenter();

    Events()
    {
        state.baseTitle = QStringLiteral("QUB-BROWSER 1.0");
        tabs.createCatchView();
        tabs.openFirstTab();
    }
    Tool* tab(int index) { return bar.tool(key::tabsBar, QStringLiteral("tabs-%1").arg(index)); }
    bool backEnabled() { return bar.tool(key::mainBar, key::back)->enabled(); }
};

} // namespace

class ViewEventsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void loadingPercentAndBands_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("band");
        QTest::newRow("half rounds to even") << 1 << 8 << 12 << 1;
        QTest::newRow("3.5 rounds up") << 7 << 200 << 4 << 1;
        QTest::newRow("75") << 75 << 100 << 75 << 3;
        QTest::newRow("77") << 77 << 100 << 77 << 4;
        QTest::newRow("ended") << -1 << -1 << 100 << 4;
        QTest::newRow("zero of zero") << 0 << 0 << 0 << 0;
    }
    void loadingPercentAndBands()
    {
        QFETCH(int, progress);
        QFETCH(int, maximum);
        QFETCH(int, percent);
        QCOMPARE(TabBandUpdater::loadingPercent(progress, maximum), percent);
        QTEST(loadingBand(percent), "band");
    }

    // Signals of one shape that the compiler cannot tell apart: each arrives
    // under its own name with the view that sent it, the catch view's too.
    void everyViewsEventsArriveUnderTheirOwnNames()
    {
        Events e;
        e.tabs.newTab({}, false);
        QStringList heard;
        const auto hear = [&heard](const char* name) {
            return [&heard, name](BrowserView* view) {
                heard << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(view->index());
            };
        };
        const EveryTabSignals& every = e.subsystem.every();
        QObject::connect(&every, &EveryTabSignals::titleChanged, hear("title"));
        QObject::connect(&every, &EveryTabSignals::statusTextChanged, hear("status"));
        QObject::connect(&every, &EveryTabSignals::draggedOut, hear("dragged"));
        QObject::connect(&every, &EveryTabSignals::loadStarted, hear("started"));
        QObject::connect(&every, &EveryTabSignals::documentComplete, hear("complete"));
        QObject::connect(&every, &EveryTabSignals::pageMouseDown, hear("down"));
        QObject::connect(&every, &EveryTabSignals::pageClicked, hear("click"));
        emit e.view(2)->titleChanged(QStringLiteral("t"));
        emit e.view(2)->statusTextChanged(QStringLiteral("s"));
        emit e.view(0)->draggedOut(QStringLiteral("http://x.test/"));
        emit e.view(1)->loadStarted();
        emit e.view(1)->documentComplete();
        emit e.view(2)->pageMouseDown(PageClick());
        emit e.view(0)->pageClicked(PageClick());
        QCOMPARE(heard, (QStringList{"title 2", "status 2", "dragged 0", "started 1", "complete 1",
                                     "down 2", "click 0"}));
    }

    void progressShowsOnTheActiveTabAndPicturesOnEveryTab()
    {
        Events e;
        e.tabs.newTab({}, false);
        emit e.view(2)->progressChanged(38, 100);
        QCOMPARE(e.display.percent, 0); // the new tab's reset, not the background 38
        QCOMPARE(e.tab(2)->picture().cacheKey(), loadingPicture(2, {}).cacheKey());
        const qint64 before = e.tab(2)->picture().cacheKey();
        emit e.view(2)->progressChanged(76, 100);
        QCOMPARE(e.tab(2)->picture().cacheKey(), before);
        emit e.view(1)->progressChanged(60, 100);
        QCOMPARE(e.display.percent, 60);
        e.tabs.activateTab(2);
        QCOMPARE(e.display.percent, 76);
        // Stop leaves no percent behind, though the tab's last one shows again.
        e.commands.dispatch(e.bar.tool(key::mainBar, key::stop));
        QCOMPARE(e.display.percent, 0);
    }

    void titlesCaptionTabsAndOnlyTheActiveTabShows()
    {
        Events e;
        e.view(1)->navigate(QStringLiteral("http://a.test/my%20page"));
        e.view(1)->focusCalls = 0;
        emit e.view(1)->titleChanged(QStringLiteral("A title of thirty characters!!"));
        QCOMPARE(e.tab(1)->caption(), QStringLiteral("A title o ..."));
        QCOMPARE(e.display.caption,
                 QStringLiteral("A title of thirty characters!! - QUB-BROWSER 1.0"));
        QCOMPARE(e.display.address, QStringLiteral("http://a.test/my page"));
        QCOMPARE(e.view(1)->focusCalls, 1);
        // The host shows whatever the address puts before it.
        const auto shown = [&e](const char* address) {
            e.view(1)->navigate(QString::fromLatin1(address));
            emit e.view(1)->titleChanged(QStringLiteral("A title of thirty characters!!"));
            return e.display.address;
        };
        QCOMPARE(shown("http://bank.example%20%20%20@evil.test/a%20b"), "http://evil.test/a b");
        QCOMPARE(shown("https://user:secret@host.test"), "https://host.test");
        QCOMPARE(shown("http://a.test/my%20page"), "http://a.test/my page");
        const int writes = e.display.addressWrites;
        emit e.view(1)->titleChanged(QStringLiteral("Again"));
        QCOMPARE(e.display.addressWrites, writes); // the box already holds the address
        emit e.view(1)->titleChanged(QString());
        QCOMPARE(e.tab(1)->caption(), QStringLiteral("Again"));

        // Full screen keeps the caption; a background tab only its own tab.
        e.bar.tool(key::viewMenu, key::fullScreen)->setChecked(true);
        emit e.view(1)->titleChanged(QStringLiteral("Third"));
        QCOMPARE(e.display.caption, QStringLiteral("Again - QUB-BROWSER 1.0"));
        e.bar.tool(key::viewMenu, key::fullScreen)->setChecked(false);
        e.tabs.newTab(QStringLiteral("http://b.test/"), false);
        emit e.view(2)->titleChanged(QStringLiteral("Background"));
        emit e.view(2)->statusTextChanged(QStringLiteral("hover"));
        QCOMPARE(e.tab(2)->caption(), QStringLiteral("Background"));
        QCOMPARE(e.display.caption, QStringLiteral("Again - QUB-BROWSER 1.0"));
        QCOMPARE(e.display.status, QString());
        emit e.view(1)->statusTextChanged(QStringLiteral("Done"));
        QCOMPARE(e.display.status, QStringLiteral("Done"));

        // Activating a tab captions the window as its title change would.
        e.view(2)->setTitle(QStringLiteral("Background"));
        e.tabs.activateTab(2);
        QCOMPARE(e.display.caption, QStringLiteral("Background - QUB-BROWSER 1.0"));
        QCOMPARE(e.display.address, QStringLiteral("http://b.test/"));
    }

    void backAndForwardFollowOnlyTheActiveTab()
    {
        Events e;
        e.tabs.newTab({}, false);
        emit e.view(2)->commandStateChanged(BrowserView::CommandBack, true);
        QVERIFY(e.state.canGoBack[2]);
        QVERIFY(!e.backEnabled());
        emit e.view(1)->commandStateChanged(-1, true); // update-all changes nothing
        QVERIFY(!e.backEnabled());
        e.tabs.activateTab(2);
        QVERIFY(e.backEnabled());
        QVERIFY(!e.bar.tool(key::mainBar, key::forward)->enabled());
        // Closing tab 1 moves tab 2's state to position 1 with it.
        e.tabs.closeTab(1);
        QVERIFY(e.state.canGoBack[1]);
        QVERIFY(e.backEnabled());
    }

    void documentsAreHookedOnlyWithAnAddressAndClicksAreTimed()
    {
        Events e;
        QSignalSpy hooked(&e.events, &ActiveTabPresenter::documentHooked);
        emit e.view(1)->titleChanged(QStringLiteral("blank"));
        QCOMPARE(hooked.count(), 0);
        e.view(1)->navigate(QStringLiteral("http://a.test/"));
        emit e.view(1)->statusTextChanged(QStringLiteral("Opening"));
        QCOMPARE(hooked.count(), 1);
        e.view(1)->setReadyState(BrowserView::Uninitialized);
        emit e.view(1)->statusTextChanged(QStringLiteral("Opening"));
        QCOMPARE(hooked.count(), 1);

        PageClick click;
        click.trusted = true;
        e.clock.now = 100.5;
        emit e.view(1)->pageClicked(click);
        QCOMPARE(e.state.lastClickTime, 100);
        e.clock.now = 101.5;
        emit e.view(1)->pageClicked(click);
        QCOMPARE(e.state.lastClickTime, 102);
        // A script's click is not the user's.
        click.trusted = false;
        e.clock.now = 200;
        emit e.view(1)->pageClicked(click);
        QCOMPARE(e.state.lastClickTime, 102);
    }
};

QUB_TEST_MAIN(ViewEventsTest)
#include "tst_viewevents.moc"
