#pragma once
// The rules of the price-check screen (pos/gui/CxBusca, TBuscaProduto) without
// widgets: the product a reading names (internal code, factory code, reference
// barcode of the workstation's company), the client's price column, the group
// picture, and the exit word of the kiosk.
//
// The exit word is the network setting PalavraSaidaConsulta (configgeral); empty,
// as it starts, no word closes the kiosk and only the supervisor's release does.
#include <QByteArray>
#include <QString>

struct ProdutoConsulta {
  bool Achou = false;
  QString Codigo, Descricao, Grupo, Recno;
  QString Referencia;  // the reference barcode it was found by, empty when found by code
};
// Looks the reading up: code, then factory code, then reference barcode, in the company.
ProdutoConsulta LocalizaProdutoConsulta(const QString& Texto, const QString& Empresa);
// The client's price column ("1" to "4"): below 2, none or no client, "1".
QString ColunaPrecoConsulta(const QString& Cliente);
// The group's picture (empty when the group or its picture is missing).
QByteArray FiguraGrupoConsulta(const QString& Grupo);
// The exit word of the kiosk, and whether a reading is it (compared in lower
// case; never with an empty word).
QString PalavraSaidaConsulta();
bool EhPalavraSaida(const QString& Texto, const QString& Palavra);
// The price line: the currency symbol and the price chosen.
QString TextoPrecoConsulta(const QString& Preco);
QString TextoConsultaNaoEncontrado();
// "T" and "F" on the choice bar: whether the key transfers or finishes.
enum class TeclaConsulta { Nenhuma, Transfere, Finaliza };
TeclaConsulta AcaoDaTecla(QChar Tecla, bool EscolhaVisivel);
