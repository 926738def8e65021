/*
 * Styles the query editor's Connect button for its connection state, and runs the session
 * date-format statement through a data set.
 */
#include "ConnectButton.h"

#include "core/Colors.h"
#include "db/DataSet.h"

#include <QPushButton>

namespace query {

namespace {

constexpr quint32 NotConnectedColor = 0x0000FF; // red
constexpr quint32 ConnectedColor = 0x008000;    // green
constexpr quint32 CaptionColor = 0x00FFFF;      // yellow

} // namespace

void showConnectButton(QPushButton *button, bool connected)
{
    button->setText(connected ? QStringLiteral("Connected") : QStringLiteral("Connect"));
    const QColor face = vandrel::colorFromBgr(connected ? ConnectedColor : NotConnectedColor);
    const QColor text = vandrel::colorFromBgr(CaptionColor);
    // The border and the pressed face share the face colour darkened by the factor 150.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; font-family: Arial;"
                                         " font-weight: bold; border: 1px solid %3; border-radius: 4px;"
                                         " padding: 2px 8px; }"
                                         "QPushButton:pressed { background-color: %3; }")
                              .arg(face.name(), text.name(), face.darker(150).name()));
}

void setSessionDateFormat(vdb::DataSet &dataSet)
{
    // Closing first drops any result the data set held. Opening runs the single statement, and the
    // last close leaves nothing open on the data set.
    dataSet.close();
    dataSet.setSql({DateFormatStatement});
    dataSet.open();
    dataSet.close();
}

} // namespace query
