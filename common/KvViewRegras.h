#pragma once
// What the page viewer shows for an address: a page of this machine by its
// address, or a page or picture of the web brought into memory first (the viewer
// itself reaches no network), or the reason it cannot be shown.
#include <QByteArray>
#include <QString>
#include <QUrl>

struct PaginaVisualizada {
  QUrl Local;           // a file of this machine, shown by its address
  QByteArray Dados;     // what the web address answered (a picture or a page)
  bool Figura = false;  // Dados is a picture
  QString Erro;         // the message for the user when nothing can be shown
};

// Reads the address: a local file or file URL as it is; an http or https address
// fetched with a time limit (the server's certificate verified on https); any
// other scheme refused. The reason is addressed to the user given.
PaginaVisualizada PaginaParaVisualizar(const QString& Apelido, const QString& Endereco);
