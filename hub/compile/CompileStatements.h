#pragma once
#include <QString>

// The texts of recompiling a stored object: the ALTER ... COMPILE statements, the tree
// menu's captions and the outcome messages, each kept here once.
//
// In a statement owner and name stand as the dictionary returned them, each double-quoted
// (a '"' inside doubled), so that no name can change what the statement does; the kind
// is the tree's own upper-case text. Captions and messages show the names unquoted.
namespace hub::compiletext {

// "Alter PACKAGE "APPS"."PO_UTIL" Compile"; a package body or type body compiles through
// its package or type with "Compile Body"; debug adds "Debug" before "Body" or at the end.
QString alterCompileStatement(const QString &kind, const QString &owner, const QString &name, bool debug);

// The tree menu's captions for an object that can be recompiled, and for one that cannot.
QString compileCaption(const QString &kind, const QString &name, bool debug);
QString notCompilableCaption(const QString &kind, const QString &name);

// The outcomes of the tree menu's items (the kind in lower case).
QString hasErrorsMessage(const QString &kind, const QString &name);
QString recompiledMessage(const QString &kind, const QString &name, bool debug);
// The outcomes of storing the source pane's text.
QString compiledWithErrorsMessage(const QString &kind, const QString &name);
QString compileFailedMessage(const QString &kind, const QString &name);
QString compiledMessage(const QString &kind, const QString &name);

} // namespace hub::compiletext
