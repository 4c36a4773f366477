#pragma once
// The rules of the product register's pictures and online-store fields, without
// widgets: the statements of the picture and store rows of the product in focus,
// the refusal of a tab on a product not yet saved, the path of a captured
// picture file, and what the store flags write.
#include <QList>
#include <QString>
#include <utility>

// The picture row and the store row of the product (its recno).
QString SqlFotoProduto(const QString& Recno);
QString SqlLojaProduto(const QString& Recno);

// The refusal of the picture tabs on a product without a record number.
QString RecusaAbaFoto(const QString& Apelido, bool Tablet);

// The stored path of a picture captured from the clipboard, where its file is
// written: the folder setting (a plain prefix) or the program folder's
// "\foto\", then company and code (characters no file name takes as "_"), ".jpg".
QString CaminhoFotoCapturada(const QString& CaminhoFoto, const QString& PastaPrograma, const QString& Empresa,
                             const QString& Codigo);

// The columns the store flags write: "Ativo no E-commerce" and "Destaque no
// E-commerce" switched to Sim or Não, with the product's store id.
using CamposLoja = QList<std::pair<QString, QString>>;
CamposLoja MudancaAtivoLoja(bool Sim, qint64 IdLoja);
CamposLoja MudancaDestaqueLoja(bool Sim, qint64 IdLoja);
// "Sim" when the flag reads Valor, else "Não".
QString SimNaoLoja(const QString& Flag, const QString& Valor);
