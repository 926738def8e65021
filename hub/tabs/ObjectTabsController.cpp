#include "tabs/ObjectTabsController.h"

#include "StatusGlyph.h"
#include "WorkbenchSounds.h"
#include "pictures/PictureLists.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

namespace hub {

ObjectTabsController::ObjectTabsController(ObjectTabsHost host, QObject *parent) : QObject(parent), m_host(std::move(host))
{
    QTabBar *tabs = m_host.TabControl1;
    for (int tab = 0; tab < tabs->count(); ++tab)
        tabs->setTabIcon(tab, vandrel::listIcon(vandrel::PictureList::ObjectTabs, tab));
    connect(tabs, &QTabBar::currentChanged, this, &ObjectTabsController::TabControl1Change);
    tabs->installEventFilter(this);
}

QPixmap ObjectTabsController::tabImage(int tab)
{
    return vandrel::listPicture(vandrel::PictureList::ObjectTabs, tab);
}

QString ObjectTabsController::notListedText(const QString &owner, const QString &table)
{
    return QStringLiteral("%1 has no table or view named %2.").arg(owner, table);
}

QString ObjectTabsController::owner() const { return m_host.dbcbOwner->currentText(); }
QString ObjectTabsController::table() const { return m_host.dbcbTable->currentText(); }
QString ObjectTabsController::objectType() const { return m_host.wwDBEdit1->text(); }

void ObjectTabsController::selectTabSilently(int tab)
{
    const QSignalBlocker quiet(m_host.TabControl1);
    m_host.TabControl1->setCurrentIndex(tab);
}

void ObjectTabsController::showGlyph(int index)
{
    if (m_host.glyph)
        m_host.glyph->showIndex(index);
}

void ObjectTabsController::TabControl1MouseDown()
{
    if (m_host.glyph)
        m_host.glyph->usePictures(StatusGlyph::Pictures::Status);
}

void ObjectTabsController::playTick()
{
    if (m_host.soundEffects && m_host.soundEffects())
        playSoundIf(true, TickSound);
}

void ObjectTabsController::setTitle(int tab)
{
    const QString title = objectTabTitle(tab, owner(), table());
    if (tab != DataTab)
        m_host.fcLabel2->setText(title);
    m_host.FunctionPanel->setText(title);
}

void ObjectTabsController::TabControl1Change()
{
    const int tab = m_host.TabControl1->currentIndex();
    showGlyph(tab);
    if (owner().isEmpty() || table().isEmpty())
        return;
    runTabRequest(tab);
}

void ObjectTabsController::runTabRequest(int tab)
{
    try {
        // A name that is no identifier stops the data tab before anything changes.
        const std::optional<GridStatement> statement = objectTabStatement(tab, owner(), table(), objectType());
        if (!statement)
            return;
        if (m_host.wwDBGrid1->hasFocus() && m_host.wwDBGrid1->isEnabled())
            m_host.TabControl1->setFocus();
        setTitle(tab);
        // The grid keeps no fixed columns and fits its rows to their text from the start,
        // and the joins tab's debug display and busy cursor are the data set's defaults:
        // the request changes neither.
        // A start that failed has reported itself; the click belongs to the request.
        m_host.runGridQuery(*statement);
        playTick();
    } catch (const std::exception &error) {
        m_host.HandleExcepts(error);
    }
}

void ObjectTabsController::dbcbTableCloseUp()
{
    if (table().isEmpty()) {
        m_host.dbcbTable->setFocus();
        return;
    }
    // Only a name of the owner's list loads (the box has taken the list's match for a
    // typed beginning): anything else would only fetch the database's error.
    if (m_host.dbcbTable->findText(table(), Qt::MatchFixedString) < 0) {
        m_host.FunctionPanel->setText(notListedText(owner(), table()));
        m_host.dbcbTable->setFocus();
        return;
    }
    try {
        const std::optional<GridStatement> statement = tableCloseUpStatement(owner(), table(), objectType());
        if (!statement) {
            m_host.dbcbTable->setFocus(); // a name that is no identifier: nothing runs
            return;
        }
        selectTabSilently(DataTab);
        m_host.Timer1->start();
        m_host.PanelMemoBack->hide();
        m_host.TabControl1->setFocus();
        const QString title = owner() + u'.' + table();
        m_host.fcLabel2->setText(title);
        m_host.FunctionPanel->setText(title);
        if (m_host.runGridQuery(*statement))
            m_host.TabControl1->setFocus();
        else
            m_host.dbcbTable->setFocus();
    } catch (const std::exception &error) {
        m_host.dbcbTable->setFocus();
        m_host.HandleExcepts(error);
    }
}

bool ObjectTabsController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host.TabControl1 && event->type() == QEvent::MouseButtonPress)
        TabControl1MouseDown();
    return QObject::eventFilter(watched, event);
}

} // namespace hub

#include "moc_ObjectTabsController.cpp"
