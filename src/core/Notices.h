#pragma once

#include <QString>

// Activity notices: short UDP datagrams to the database server's computer
// (a window opened, a report run, a login, a logout, an error). Nothing in
// the program reads them; sending never fails for the caller.

// Works out ServerHost ("(Local)", "." and this computer's own addresses
// mean this computer) and LocalHost, points the notices at the server, and
// returns whether this computer is the server.
bool ResolveServerHost();

// kind & "(" & LocalHost & "\" & UserName & ") : " & " Date = " & Today & " [" & text & "]"
QString ActivityNoticeText(int kind, const QString &text);
void SendNotice(int kind, const QString &text);
