// The forwarding proxy on its own, with real sockets on the loopback
// address, and the companion channel's grammar on the composed window.
#include "app/MainWindow.h"
#include "core/Keys.h"
#include "platform/ConnectionHelper.h"
#include "proxy/ForwardingProxy.h"
#include "proxy/ProxyEntry.h"
#include "proxy/ProxyTunnel.h"
#include "support/FakeApp.h"
#include "support/Files.h"
#include "support/LoggingProxy.h"
#include "support/TestMain.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace platform;
using namespace proxy;
using namespace commandbar;

namespace {

// Echoes every byte back; counts the connections it was given.
struct EchoServer : QTcpServer
{
    EchoServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++accepted;
                connect(socket, &QTcpSocket::readyRead, socket,
                        [socket] { socket->write(socket->readAll()); });
            }
        });
    }
    int accepted = 0;
};

struct Client
{
    QTcpSocket socket;
    QByteArray received;
    explicit Client(const ForwardingProxy& proxy)
    {
        socket.setProxy(QNetworkProxy::NoProxy);
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                         [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, proxy.port());
    }
    bool waitFor(const QByteArray& text, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return received.contains(text); }, ms);
    }
};

QByteArray authorisation(const ForwardingProxy& proxy)
{
    return "Proxy-Authorization: Basic " +
           (ForwardingProxy::user() + ':' + proxy.secret()).toUtf8().toBase64() + "\r\n";
}

// As the tests start the engine: every .test name is this computer.
HostRules testNames()
{
    return HostRules::fromArguments({"--host-resolver-rules=MAP *.test 127.0.0.1"});
}

// Keeps what each connection sent it; the test answers through sockets.
struct Recorder : QTcpServer
{
    Recorder()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                sockets.push_back(socket);
                connect(socket, &QTcpSocket::readyRead, socket,
                        [this, socket] { received += socket->readAll(); });
            }
        });
    }
    QByteArray received;
    std::vector<QTcpSocket*> sockets;
};

} // namespace

class ProxyUnitTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void entriesOfTheList()
    {
        const auto http = ProxyEntry::parse(" proxy.example:3128 ");
        QVERIFY(http && http->kind == ProxyEntry::Kind::Http && http->host == "proxy.example" &&
                http->port == 3128);
        const auto socks = ProxyEntry::parse("socks5://me:s%40cret@10.0.0.1:1080");
        QVERIFY(socks && socks->kind == ProxyEntry::Kind::Socks5 && socks->user == "me" &&
                socks->password == "s@cret");
        QString problem;
        for (const char* bad : {"", "proxy.example", "ftp://a:21", "http://a:0", "http://a:70000",
                                "http://a:80/path", ":80", "socks4://a:1080", "http://a:x"}) {
            problem.clear();
            QVERIFY2(!ProxyEntry::parse(bad, &problem) && !problem.isEmpty(), bad);
        }
        QCOMPARE(problem, "its port is not a number from 1 to 65535");
        QVERIFY(ProxyRouting::bypassed({"example.org"}, "www.Example.org"));
        QVERIFY(ProxyRouting::bypassed({"*.example.org"}, "example.org"));
        QVERIFY(!ProxyRouting::bypassed({"example.org"}, "badexample.org"));
        QVERIFY(!ProxyRouting::bypassed({"", " "}, "example.org"));
    }

    // A rule quoted in the engine's flags reaches the proxy whole, so both
    // send a name to the same place.
    void hostRulesAsTheEngineReadsThem()
    {
        const QStringList words = HostRules::splitFlags(
            R"(  --disable-gpu --host-resolver-rules="MAP a.test 127.0.0.2, MAP *.b 10.0.0.1" x"" )");
        QCOMPARE(words, QStringList({"--disable-gpu",
                                     "--host-resolver-rules=MAP a.test 127.0.0.2, MAP *.b 10.0.0.1",
                                     "x"}));
        const HostRules rules = HostRules::fromArguments(words);
        QCOMPARE(rules.map("A.test"), "127.0.0.2");
        QCOMPARE(rules.map("www.b"), "10.0.0.1");
        QCOMPARE(rules.map("b"), "b");
    }

    // A line that names no proxy the program can use is listed greyed, saying
    // why, and is never in force: not chosen, not even as the stored choice.
    void linesThatNameNoProxyAreMarked()
    {
        FakeApp app({"default.tb2"});
        writeFile(
            app.appDir + "Proxies.txt",
            "127.0.0.1:3128\nproxy.example\nhttps://127.0.0.1:3129\nsocks4://127.0.0.1:1080\n");
        writeFile(app.appDir + "Browser.ini",
                  "[QUB-BROWSER]\r\nPROXY_IP=https://127.0.0.1:3129\r\n");
        QVERIFY(app.window->start({}));
        MainWindow::Parts parts = app.window->parts();
        Band* menu = parts.bar.band(key::proxyMenu);
        QCOMPARE(menu->count(), 6);
        QVERIFY(menu->at(0)->checked() && parts.connection.proxy().isEmpty());
        QVERIFY(menu->at(2)->enabled());
        QCOMPARE(menu->at(3)->caption(), "proxy.example (not usable: it names no port)");
        QCOMPARE(menu->at(4)->caption(),
                 "https://127.0.0.1:3129 (not usable: only http:// and socks5:// proxies work)");
        for (int i = 3; i < menu->count(); ++i)
            QVERIFY(!menu->at(i)->enabled() && !menu->at(i)->checked());
        parts.bar.reportClick(menu->at(5));
        QVERIFY(menu->at(0)->checked() && !menu->at(5)->checked());
        QVERIFY(parts.connection.proxy().isEmpty());
        // Nor through a skin without the menu, which only sets the stored line.
        parts.connection.setProxy("https://127.0.0.1:3129");
        QVERIFY(parts.connection.proxy().isEmpty());
    }

    // Without the run's secret nothing is served; with it a CONNECT is a
    // byte tunnel; a client gone mid-tunnel and a silent upstream leave the
    // proxy serving the next client.
    void theProxyServesOnlyItsProgram()
    {
        EchoServer echo;
        ForwardingProxy proxy(300);
        proxy.setHostRules(testNames());
        const QByteArray port = QByteArray::number(echo.serverPort());
        const QByteArray target = "echo.test:" + port;

        // A name or address that leads back here, unless the user's own rules
        // say so: the engine sends its loopback past the proxy, so this is an
        // alias or a rebound name of a page's.
        for (const QByteArray host : {"127.0.0.1", "127.3.2.1", "localhost", "[::1]", "0.0.0.0",
                                      "169.254.0.1", "[::ffff:127.0.0.1]"}) {
            Client here(proxy);
            here.socket.write("CONNECT " + host + ':' + port + " HTTP/1.1\r\n" +
                              authorisation(proxy) + "\r\n");
            QVERIFY2(here.waitFor("403 Forbidden"), host.constData());
        }
        Client plain(proxy);
        plain.socket.write("GET http://localhost:" + port + "/ HTTP/1.1\r\nHost: localhost\r\n" +
                           authorisation(proxy) + "\r\n");
        // The address named is the first the system gives: 127.0.0.1 or ::1.
        QVERIFY(plain.waitFor("localhost leads to this computer ("));
        QCOMPARE(echo.accepted, 0);

        Client stranger(proxy);
        stranger.socket.write("CONNECT " + target + " HTTP/1.1\r\n\r\n");
        QVERIFY(stranger.waitFor("407 Proxy Authentication Required"));
        Client wrong(proxy);
        wrong.socket.write("CONNECT " + target +
                           " HTTP/1.1\r\nProxy-Authorization: Basic cXViOmd1ZXNz\r\n\r\n");
        QVERIFY(wrong.waitFor("407"));
        QCOMPARE(echo.accepted, 0);

        Client gone(proxy);
        gone.socket.write("CONNECT " + target + " HTTP/1.1\r\n" + authorisation(proxy) + "\r\n");
        QVERIFY(gone.waitFor("200 Connection established"));
        gone.socket.write("half of it");
        QVERIFY(gone.waitFor("half of it"));
        gone.socket.abort();

        // An upstream proxy that takes the connection and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        proxy.setUpstream("127.0.0.1:" + QString::number(silent.serverPort()));
        Client waiting(proxy);
        waiting.socket.write("CONNECT " + target + " HTTP/1.1\r\n" + authorisation(proxy) + "\r\n");
        QVERIFY(waiting.waitFor("504 Gateway Timeout"));

        // A tunnel opened before a switch carries nothing after it.
        proxy.setUpstream({});
        Client before(proxy);
        before.socket.write("CONNECT " + target + " HTTP/1.1\r\n" + authorisation(proxy) + "\r\n");
        QVERIFY(before.waitFor("200 Connection established"));
        proxy.setUpstream("127.0.0.1:" + QString::number(silent.serverPort()));
        before.socket.write("after the switch");
        QVERIFY(QTest::qWaitFor(
            [&] { return before.socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
        QVERIFY(!before.received.contains("after the switch"));

        // A name the user listed to be reached straight may be this computer.
        proxy.setUpstream({});
        proxy.setBypass({"localhost"});
        Client listed(proxy);
        listed.socket.write("CONNECT localhost:" + port + " HTTP/1.1\r\n" + authorisation(proxy) +
                            "\r\n");
        QVERIFY(listed.waitFor("200 Connection established"));
        listed.socket.abort();
        QTRY_COMPARE(proxy.openConnections(), 0);
    }

    // A crowd of connections that never show the secret, as any local user
    // can open: the oldest give way to new ones, all are gone within the head
    // time, and the program's own are served meanwhile.
    void strangersCannotCrowdTheProxyOut()
    {
        EchoServer echo;
        ForwardingProxy proxy(4000);
        proxy.setHostRules(testNames());
        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        for (std::size_t i = 0; i < ForwardingProxy::maxWaiting + 50; ++i) {
            crowd.push_back(std::make_unique<QTcpSocket>());
            crowd.back()->setProxy(QNetworkProxy::NoProxy);
            crowd.back()->connectToHost(QHostAddress::LocalHost, proxy.port());
        }
        // Well within the head time, however slow the machine.
        QTRY_COMPARE_WITH_TIMEOUT(proxy.openConnections(), int(ForwardingProxy::maxWaiting), 3000);
        Client own(proxy);
        own.socket.write("CONNECT echo.test:" + QByteArray::number(echo.serverPort()) +
                         " HTTP/1.1\r\n" + authorisation(proxy) + "\r\n");
        QVERIFY(own.waitFor("200 Connection established"));
        QTRY_COMPARE_WITH_TIMEOUT(proxy.openConnections(), 1, 10000);
        own.socket.write("still here");
        QVERIFY(own.waitFor("still here"));
    }

    // Plain requests follow one another on the engine's connection and on a
    // site's, each answer passed on framed as the proxy read it: bytes a site
    // sends beyond its answer never reach the engine, and cost the site its
    // connection, so they cannot pass for the answer to a next request, to
    // another site or the same one.
    void aSiteCannotAnswerForAnother()
    {
        Recorder hostile;
        Recorder victim;
        ForwardingProxy proxy;
        proxy.setHostRules(testNames());
        Client client(proxy);
        const auto get = [&](const char* host, const Recorder& site) {
            client.received.clear();
            client.socket.write(
                "GET http://" + QByteArray(host) +
                ".test:" + QByteArray::number(site.serverPort()) + "/ HTTP/1.1\r\nHost: " + host +
                ".test\r\nProxy-Connection: keep-alive\r\n" + authorisation(proxy) + "\r\n");
        };
        get("evil", hostile);
        QTRY_VERIFY(hostile.received.contains("\r\n\r\n"));
        QVERIFY(!hostile.received.contains("Connection"));
        hostile.sockets[0]->write("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nKeep-Alive: "
                                  "timeout=60\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nok"
                                  "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nforged");
        QVERIFY(client.waitFor("\r\n\r\nok"));
        QCOMPARE(client.received, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        QTRY_COMPARE(hostile.sockets[0]->state(), QAbstractSocket::UnconnectedState);

        // The next request, on the same connection, is answered by its own site.
        victim.received.clear();
        get("victim", victim);
        QTRY_COMPARE(victim.sockets.size(), size_t(1));
        QTRY_VERIFY(victim.received.contains("\r\n\r\n"));
        victim.sockets[0]->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\n"
                                 "hello\r\n0\r\nTrailer: 1\r\n\r\n");
        QVERIFY(client.waitFor("0\r\n\r\n"));
        QCOMPARE(client.received,
                 "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
        QVERIFY(!client.received.contains("forged"));

        // A site that behaved keeps its connection; the hostile one gets a new one.
        get("victim", victim);
        QTRY_VERIFY(victim.received.count("\r\n\r\n") == 2);
        QCOMPARE(victim.sockets.size(), size_t(1));
        victim.sockets[0]->write("HTTP/1.1 204 No Content\r\n\r\n");
        QVERIFY(client.waitFor("\r\n\r\n"));
        // A kept connection the site closed is no answer: the request goes on
        // a new one.
        victim.sockets[0]->close();
        get("victim", victim);
        QTRY_COMPARE(victim.sockets.size(), size_t(2));
        QTRY_VERIFY(victim.received.count("\r\n\r\n") == 3);
        victim.sockets[1]->write("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew");
        QVERIFY(client.waitFor("\r\n\r\nnew"));

        get("evil", hostile);
        QTRY_COMPARE(hostile.sockets.size(), size_t(2));
        // Chunks that break their own framing end the engine's connection.
        QTRY_VERIFY(hostile.received.count("\r\n\r\n") == 2);
        hostile.sockets[1]->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                  "2\r\nokHTTP/1.1 200 OK\r\n\r\n");
        QTRY_COMPARE(client.socket.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(proxy.openConnections(), 0);
    }

    // A route changed while a request waits for the old route's answer: the
    // tunnel hears of it only later (the change is queued to its thread), so
    // it checks at each answer and sends not one more byte the old way.
    void aSwitchSendsNothingMoreTheOldWay()
    {
        LoggingProxy fresh("B", LoggingProxy::Kind::Socks5);
        for (const bool socks : {true, false}) {
            Recorder old;
            QTcpServer front;
            QVERIFY(front.listen(QHostAddress::LocalHost, 0));
            QTcpSocket engine;
            engine.setProxy(QNetworkProxy::NoProxy);
            engine.connectToHost(QHostAddress::LocalHost, front.serverPort());
            QTRY_VERIFY(front.hasPendingConnections());
            ProxyRouting routing;
            routing.setUpstream(ProxyEntry::parse((socks ? "socks5://127.0.0.1:" : "127.0.0.1:") +
                                                  QString::number(old.serverPort())));
            QObject owner;
            new ProxyTunnel(front.nextPendingConnection(), routing, "Basic dA==", 5000, 5000, {},
                            &owner);
            engine.write(
                "CONNECT site.test:80 HTTP/1.1\r\nProxy-Authorization: Basic dA==\r\n\r\n");
            const QByteArray sent = socks ? QByteArray("\x05\x01\x00", 3)
                                          : QByteArray("CONNECT site.test:80 HTTP/1.1\r\n"
                                                       "Host: site.test:80\r\n\r\n");
            QTRY_COMPARE(old.received, sent);
            routing.setUpstream(ProxyEntry::parse(fresh.entry()));
            old.sockets[0]->write(socks
                                      ? QByteArray("\x05\x00", 2)
                                      : QByteArray("HTTP/1.1 200 Connection established\r\n\r\n"));
            QByteArray answer;
            QVERIFY(QTest::qWaitFor([&] {
                return (answer += engine.readAll()).contains("200 Connection established");
            }));
            engine.write("GET / HTTP/1.1\r\nHost: site.test\r\n\r\n");
            QVERIFY(
                QTest::qWaitFor([&] { return (answer += engine.readAll()).contains("via B"); }));
            QCOMPARE(old.received, sent);
        }
    }

    // A change of route spares the requests on their way: one whose old route
    // has not answered yet is sent the new way, one already sent is answered
    // by the route it took, and what is asked afterwards goes the new way.
    void aSwitchSparesRequestsOnTheirWay()
    {
        LoggingProxy a("A", LoggingProxy::Kind::Http);
        LoggingProxy b("B", LoggingProxy::Kind::Socks5);
        a.holdHost = "slow.test";
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        ForwardingProxy proxy;
        const auto get = [&](const QByteArray& host) {
            return "GET http://" + host + "/ HTTP/1.1\r\nHost: " + host + "\r\n" +
                   authorisation(proxy) + "\r\n";
        };

        proxy.setUpstream("127.0.0.1:" + QString::number(silent.serverPort()));
        Client waiting(proxy);
        waiting.socket.write("CONNECT site.test:80 HTTP/1.1\r\n" + authorisation(proxy) + "\r\n");
        QTRY_VERIFY(silent.hasPendingConnections());
        proxy.setUpstream(b.entry());
        QVERIFY(waiting.waitFor("200 Connection established"));
        waiting.socket.write("GET / HTTP/1.1\r\nHost: site.test\r\n\r\n");
        QVERIFY(waiting.waitFor("via B site.test"));

        proxy.setUpstream(a.entry());
        Client sent(proxy);
        sent.socket.write(get("slow.test"));
        QTRY_COMPARE(a.hosts, QStringList{"slow.test"});
        proxy.setUpstream(b.entry());
        Client after(proxy);
        after.socket.write(get("two.test"));
        QVERIFY(after.waitFor("via B two.test"));
        a.release();
        QVERIFY(sent.waitFor("via A slow.test"));
        QCOMPARE(a.hosts, QStringList{"slow.test"});
        // The engine's connections stay for its next requests until it leaves.
        QCOMPARE(proxy.openConnections(), 2);
        sent.socket.abort();
        after.socket.abort();
        QTRY_COMPARE(proxy.openConnections(), 0);
    }

    // An upstream proxy that wants a sign-in: the request that met it gets a
    // page saying so, the user is asked once, and the next request passes.
    void upstreamSignInAsksTheUser()
    {
        LoggingProxy guarded("G", LoggingProxy::Kind::Http);
        guarded.login = "me:pw";
        ForwardingProxy proxy;
        ScriptedDialogs dialogs;
        dialogs.logins = {{"me", "pw"}};
        QTemporaryDir dir;
        ConnectionHelper connection(dir.path() + '/', proxy, dialogs);
        connection.setProxy(guarded.entry());
        const QByteArray request =
            "GET http://site.test/ HTTP/1.1\r\nHost: site.test\r\n" + authorisation(proxy) + "\r\n";

        Client refused(proxy);
        refused.socket.write(request);
        QVERIFY(refused.waitFor("wants a user name and password"));
        QVERIFY(refused.received.startsWith("HTTP/1.1 502"));
        QTRY_COMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0], "The proxy " + guarded.entry() +
                                       " asks for a user name and password.\nIt says: tests");
        Client signedIn(proxy);
        signedIn.socket.write(request);
        QVERIFY(signedIn.waitFor("via G site.test"));
        QCOMPARE(dialogs.asked.size(), 1);
    }

    // The channel's commands, as the companion writes them.
    void companionChannelGrammar()
    {
        // OPENGETBAR=1 opens the companion at start-up, and it checks its tool.
        FakeApp app({"default.tb2"});
        writeFile(app.appDir + "Browser.ini", "[QUB-BROWSER]\r\nOPENGETBAR=1\r\n");
        QVERIFY(app.window->start({}));
        MainWindow::Parts parts = app.window->parts();
        CompanionChannel& channel = parts.net.channel();
        Tool* bar = parts.bar.tool(key::toolsMenu, key::companionBar);
        QVERIFY(bar->checked() && parts.net.companion() && parts.net.companion()->isVisible());
        // At the top right of the page area, clear of the menus and of Back and
        // Forward.
        const QWidget* area = app.window->centralWidget();
        const QRect page(area->mapToGlobal(QPoint(0, 0)), area->size());
        const QRect placed = parts.net.companion()->frameGeometry();
        QVERIFY(page.contains(placed));
        QVERIFY(page.right() - placed.right() < 40 && placed.top() - page.top() < 40);
        channel.setText("qub_close");
        QCOMPARE(channel.text(), "qub_close"); // no prefix: ignored and left
        channel.setText("QUB_whatever");
        QCOMPARE(channel.text(), "QUB_whatever"); // unknown: ignored and left
        QVERIFY(bar->checked());

        const int tabs = parts.bar.band(key::tabsBar)->count();
        channel.setText("QUB_openabout:blank");
        QCOMPARE(channel.text(), QString());
        QCOMPARE(parts.bar.band(key::tabsBar)->count(), tabs + 1);
        QCOMPARE(app.factory.created.back()->locationUrl(), "about:blank");

        // The companion's icon moved beside the strip: the strip is laid out
        // again around the current tab, which a plain click on it never does.
        QSignalSpy laidOut(&parts.bar, &CommandBar::layoutRecalculated);
        int refreshes = 0;
        const QObject listening;
        QObject::connect(&parts.tabs, &TabStrip::changed, &listening,
                         [&refreshes](const TabChange& change) {
                             refreshes += change.kind == TabChange::Kind::Activated;
                         });
        const int current = parts.state.currentTab;
        parts.bar.reportClick(parts.bar.tool(key::tabsBar, "tabs-" + QString::number(current)));
        QCOMPARE(refreshes, 0);
        for (const char* command : {"QUB_iconleft", "QUB_iconright"}) {
            const int before = refreshes;
            laidOut.clear();
            channel.setText(command);
            QVERIFY(channel.text().isEmpty());
            QCOMPARE(refreshes, before + 1);
            QVERIFY(!laidOut.isEmpty());
        }
        QCOMPARE(parts.state.currentTab, current);
        parts.bar.reportClick(parts.bar.tool(key::tabsBar, "tabs-" + QString::number(current)));
        QCOMPARE(refreshes, 2);

        // The companion closing itself, and the same word while closed.
        parts.net.companion()->close();
        QVERIFY(!bar->checked());
        QCOMPARE(channel.text(), QString());
        QVERIFY(!parts.net.companion());
        channel.setText("QUB_close");
        QVERIFY(!bar->checked() && channel.text().isEmpty());

        // A list changed from outside: the menu is built anew.
        writeFile(app.appDir + "Proxies.txt", "127.0.0.1:3128\n");
        channel.setText("QUB_proxychange");
        QCOMPARE(parts.bar.band(key::proxyMenu)->count(), 3);
        QCOMPARE(parts.bar.band(key::proxyMenu)->at(2)->caption(), "127.0.0.1:3128");
        QVERIFY(channel.text().isEmpty());

        // Open at exit: stored, for the next start.
        parts.bar.reportClick(bar);
        app.dialogs.answers = {Dialogs::Answer::Ok};
        app.window->quit();
        QVERIFY(readFile(app.appDir + "Browser.ini").contains("OPENGETBAR=1\r\n"));
    }
};

QUB_TEST_MAIN(ProxyUnitTest)
#include "tst_proxy.moc"
