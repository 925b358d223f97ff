// qsexdll, the quick saver. The browser writes the inside of the page's <html>
// to SavedFiles/QuickSave.dat in its folder and starts this with
// "url:<address of the page>"; this writes the page, with its pictures and
// stylesheets inlined, as a new file in SavedFiles/ and prints its path. It
// fetches through the proxy that QUB_SAVER_PROXY names
// ("http://user:password@host:port"), the browser's own, when set.
#include "Fetcher.h"
#include "SaveTarget.h"
#include "SavedPage.h"
#include "platform/AppDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace {

// Past this the saver gives up on what has not come and saves what has.
constexpr int fetchDeadlineMs = 90000;
constexpr qint64 maxRecord = 512 << 20;

int fail(const QString& message)
{
    std::fprintf(stderr, "qsexdll: %s\n", qUtf8Printable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An address with blanks in it arrives as several arguments.
    const QString argument = app.arguments().mid(1).join(QLatin1Char(' '));
    if (!argument.startsWith(QLatin1String("url:")))
        return fail(QStringLiteral("usage: qsexdll url:<address of the page>"));
    const QUrl address(argument.mid(4).trimmed());
    if (!address.isValid() || address.scheme().isEmpty())
        return fail(QStringLiteral("not a page address: %1").arg(argument.mid(4)));

    const QString folder = platform::appDir() + QLatin1String("SavedFiles");
    QFile file(folder + QLatin1String("/QuickSave.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
    if (file.size() > maxRecord)
        return fail(QStringLiteral("%1 is too large to be a page").arg(file.fileName()));
    QByteArray record = file.readAll();
    // Read once: the text of the page, a mail page's too, is not left behind.
    file.remove();
    if (record.endsWith('\n'))
        record.chop(record.endsWith("\r\n") ? 2 : 1);

    // Fetch what the page needs, then what its stylesheets need, until a
    // round asks for nothing new.
    const quicksaver::SavedPage page(record, address);
    quicksaver::Fetcher fetcher;
    const QUrl proxy(qEnvironmentVariable("QUB_SAVER_PROXY"));
    if (proxy.isValid() && !proxy.host().isEmpty() && proxy.port() > 0)
        fetcher.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host(),
                                       quint16(proxy.port()), proxy.userName(), proxy.password()));
    const auto next = [&] {
        if (fetcher.fetch(page.wanted(fetcher.got())) == 0)
            app.quit();
    };
    QObject::connect(&fetcher, &quicksaver::Fetcher::drained, &app, next, Qt::QueuedConnection);
    QTimer::singleShot(0, &app, next);
    QTimer::singleShot(fetchDeadlineMs, &fetcher, &quicksaver::Fetcher::stop);
    app.exec();

    QString error;
    const QString path =
        quicksaver::saveUnique(folder, quicksaver::safeFileName(page.title(), address),
                               page.render(fetcher.got()), &error);
    if (path.isEmpty())
        return fail(error);
    std::printf("%s\n", qUtf8Printable(path));
    return 0;
}
