#pragma once
// The item of a fixed list a typed text stands for: the drop-downs of fixed
// choices (platform/gui/KvControlesDb.h) and the grid columns that hold one value
// of a set take the item, never the text as typed.
#include <QString>
#include <QStringList>

namespace kv {

// The item a text typed into a fixed list stands for: the item equal to it, or
// else the first item it begins, both ignoring letter case, accents and the
// blanks around ("sao " is "SÃO PAULO"); -1 when no item fits. An empty text
// fits no item.
int ItemDoTexto(const QStringList& itens, const QString& digitado);

// The items a text read from a file may stand for, compared as ItemDoTexto
// compares: the one equal to it, else every item it begins. A file is read by
// nobody before it is stored, so a text beginning several items ("p" of
// "PATRIMÔNIO" and "PRODUTO") stands for none of them until written whole.
QList<int> ItensDoTexto(const QStringList& itens, const QString& lido);

}  // namespace kv
