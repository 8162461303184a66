/*
 * Works out which computer the database server runs on and sends it short UDP texts.
 * ResolveServerHost fills ServerHost, LocalHost and the shared target, and SendNotice reads that
 * target. Until an address and a port are known, sending does nothing.
 */
#include "core/Notices.h"

#include "core/Connections.h"
#include "core/InstallSettings.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace {
struct NoticeTarget
{
    QHostAddress address;
    quint16 port = 0;
    QUdpSocket *socket = nullptr;
};

NoticeTarget &target()
{
    static NoticeTarget t;
    return t;
}

// Only a literal IP address can match here; a host name fails to parse and gives false.
bool isOwnAddress(const QString &host)
{
    QHostAddress a;
    if (!a.setAddress(host))
        return false;
    const auto own = QNetworkInterface::allAddresses();
    return own.contains(a);
}
} // namespace

bool ResolveServerHost()
{
    const QString localName = QHostInfo::localHostName();
    // The embedded engine's server names give no host: this computer. A
    // socket folder is reached on this computer only.
    QString host = ParseServerName(ServerName).host.trimmed();
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')) || isOwnAddress(host))
        host = localName;
    ServerHost = host;
    LocalHost = localName.toUpper();
    const bool isLocal = host.compare(localName, Qt::CaseInsensitive) == 0;

    NoticeTarget &t = target();
    t.port = quint16(LoadInstallationSettings().noticePort);
    // Cleared first, so a name that cannot be resolved leaves a null address and SendNotice stays
    // silent instead of using an earlier server.
    t.address = QHostAddress();
    if (isLocal) {
        t.address = QHostAddress(QHostAddress::LocalHost);
    } else if (!t.address.setAddress(host)) {
        // This lookup blocks the calling thread until the name is resolved or fails.
        const QHostInfo info = QHostInfo::fromName(host);
        if (!info.addresses().isEmpty())
            t.address = info.addresses().constFirst();
    }
    return isLocal;
}

QString ActivityNoticeText(int kind, const QString &text)
{
    return QString::number(kind) + QLatin1Char('(') + LocalHost + QLatin1Char('\\') + UserName +
           QStringLiteral(") : ") + QStringLiteral(" Date = ") + Today + QStringLiteral(" [") + text + QLatin1Char(']');
}

void SendNotice(int kind, const QString &text)
{
    NoticeTarget &t = target();
    if (t.address.isNull() || t.port == 0)
        return;
    if (!t.socket) {
        // Created at the first notice and kept for the later ones.
        t.socket = new QUdpSocket;
        // The system picks the local port, so two copies on one computer
        // never collide; whatever arrives on it is dropped.
        t.socket->bind(QHostAddress::AnyIPv4, 0);
        // Reading the datagrams away keeps them from piling up, and the socket as context ends the
        // connection together with it.
        QObject::connect(t.socket, &QUdpSocket::readyRead, t.socket, [s = t.socket] {
            while (s->hasPendingDatagrams())
                s->receiveDatagram();
        });
    }
    t.socket->writeDatagram(ActivityNoticeText(kind, text).toUtf8(), t.address, t.port);
}
