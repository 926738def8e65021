/*
 * Maps each role to its row of the role table and builds the role's icons on demand. cachedIcon
 * makes one QIcon, backed by an SvgPictureEngine, per role and form, and keeps it for the
 * program's life, so repeated calls share it.
 */
#include "Pictures.h"

#include "RoleFiles.h"
#include "SvgPictureEngine.h"

#include <QGuiApplication>
#include <QHash>

namespace vandrel {

namespace {

// The table is in enumeration order, so a role's value is its row index; the assertion checks this
// in debug builds.
const RoleFile &roleFileEntry(Role role)
{
    const QList<RoleFile> &files = roleFiles();
    Q_ASSERT(files.at(int(role)).role == role);
    return files.at(int(role));
}

QIcon cachedIcon(Role role, bool greyed)
{
    static QHash<int, QIcon> icons;
    // Packs the role and the form into one key. Role value 5 gives 10 for its normal form and 11
    // for its greyed form, so the two never collide.
    const int key = int(role) * 2 + (greyed ? 1 : 0);
    auto found = icons.constFind(key);
    if (found == icons.constEnd())
        found = icons.insert(key, QIcon(new SvgPictureEngine(QString::fromLatin1(roleFileEntry(role).file), greyed)));
    return *found;
}

} // namespace

const QList<Role> &allRoles()
{
    static const QList<Role> roles = [] {
        QList<Role> result;
        for (const RoleFile &row : roleFiles())
            result.append(row.role);
        return result;
    }();
    return roles;
}

QString roleName(Role role) { return QString::fromLatin1(roleFileEntry(role).name); }

QString roleFile(Role role) { return QString::fromLatin1(roleFileEntry(role).file); }

QIcon icon(Role role) { return cachedIcon(role, false); }

QIcon greyedIcon(Role role) { return cachedIcon(role, true); }

QPixmap picture(Role role, int size) { return icon(role).pixmap(QSize(size, size)); }

} // namespace vandrel
