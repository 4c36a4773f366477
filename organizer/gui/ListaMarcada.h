#pragma once
#include <QListWidget>
#include <QStringList>

// The texts of a check list's ticked rows, in the list's order.
inline QStringList ItensMarcados(QListWidget* Lista) {
  QStringList r;
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) r << Lista->item(i)->text();
  return r;
}
