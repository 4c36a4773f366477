#pragma once
// The rules of the price-check screen (pos/gui/CxBusca, TBuscaProduto) without
// widgets: the product a reading names (internal code, factory code, reference
// barcode of the workstation's company), the client's price column, the group
// picture, and the exit word of the kiosk.
//
// The exit word is the network setting PalavraSaidaConsulta (configgeral); empty,
// as it starts, no word closes the kiosk and only the supervisor's release does.
//
// Each rule reads the session the screen works in: its connection, company and
// currency.
#include <QByteArray>
#include <QString>
#include <optional>

struct SessaoCaixa;

struct ProdutoConsulta {
  bool Achou = false;
  QString Codigo, Descricao, Grupo, Recno;
  QString Referencia;  // the reference barcode it was found by, empty when found by code
};
// Looks the reading up: code, then factory code, then reference barcode, in the
// session's company.
ProdutoConsulta LocalizaProdutoConsulta(const SessaoCaixa& Sessao, const QString& Texto);
// The client's price column ("1" to "4"): below 2, none or no client, "1".
QString ColunaPrecoConsulta(const SessaoCaixa& Sessao, const QString& Cliente);
// The group's picture (empty when the group or its picture is missing).
QByteArray FiguraGrupoConsulta(const SessaoCaixa& Sessao, const QString& Grupo);
// The exit word of the kiosk, and whether a reading is it (compared in lower
// case; never with an empty word).
QString PalavraSaidaConsulta(const SessaoCaixa& Sessao);
bool EhPalavraSaida(const QString& Texto, const QString& Palavra);
// The price line: the session's currency symbol and the price chosen, to the
// cent with thousands separators ("0" when none was chosen).
QString TextoPrecoConsulta(const SessaoCaixa& Sessao, const std::optional<double>& Preco);
QString TextoConsultaNaoEncontrado();
// "T" and "F" on the choice bar: whether the key transfers or finishes.
enum class TeclaConsulta { Nenhuma, Transfere, Finaliza };
TeclaConsulta AcaoDaTecla(QChar Tecla, bool EscolhaVisivel);
