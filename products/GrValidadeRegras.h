#pragma once
// The rules of the batch and expiry-date window (TGeralValidade, "Controle de
// validade"), without widgets: the statements it opens, the till's pick of a
// batch by balance and the texts it shows.
#include <QString>

class TZQuery;

// The batch of a movement item: the rows of that company, product and batch.
QString SqlValidadeItem(const QString& Empresa, const QString& Codigo, const QString& Lote);
// Every batch of the product in the company (the till's pick).
QString SqlLotesProduto(const QString& Empresa, const QString& Codigo);
// The filter of the lower panel: the boxes that are filled (company equal; code,
// serial and batch beginning with the text, values escaped), ordered by Ordem
// (a column of the list; "Codigo" otherwise).
QString SqlFiltroValidade(const QString& Empresa, const QString& Codigo, const QString& Serie, const QString& Lote,
                          const QString& Ordem);

// The list Sql reordered by Ordem (a column of the list; "Codigo" otherwise): the
// same rows, its own order replaced.
QString SqlValidadeOrdenada(const QString& Sql, const QString& Ordem);

// The refusal of picking a batch of balance Saldo for a till item of Qtde:
// empty when the batch may be taken.
QString RecusaLoteCaixa(const QString& Usuario, double Saldo, double Qtde);
// The message when the movement screen asks for the batch of an item without one.
QString SemLoteTexto(const QString& Usuario);
// The message when the till user leaves without a batch (and the grid windows'
// alike).
QString TransacaoAbortadaTexto(const QString& Usuario);
// The refusal of storing a batch row without its expiry date.
inline QString ValidadeEmBrancoTexto() { return QStringLiteral("A Data não pode ficar em Branco !!!"); }

// Stores the batch row the window is inserting or editing (Validade, in insert
// or edit) in one posting, after reading the company's rows of its product and
// batch under lock: a row of that batch other than this one, another
// workstation's registered since the window opened included, refuses it with
// nothing stored (an edit keeping its row's company, product and batch is not
// checked: it adds no row to the batch). The refusal's text (beginning with Usuario), empty when
// stored; the row's recno in Recno.
QString GravaLoteValidade(TZQuery* Validade, const QString& Usuario, QString& Recno);
