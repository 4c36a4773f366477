#pragma once
// The rules of the till movement editor (pos/gui/Apurar, TApuracaoCaixa)
// without widgets: the statements of its lists, the filter, the form picker
// of the till's own movements, the titles and the activity log texts.
//
// The editor shows the active till movements (caixa) or their history copy
// (caixahst); every typed filter value reaches SQL as a quoted value and every
// column name as a checked name.
#include <QList>
#include <QPair>
#include <QString>

// The table shown: "caixahst" for the history, "caixa" otherwise.
QString TabelaMovimento(const QString& Tabela);
// The 50 newest movements of the table, cancelled-sale rows left out.
QString SqlUltimosMovimentos(const QString& Tabela);
QString TituloUltimosMovimentos(int Itens);
QString TituloMovimentos(int Itens);

// A filter of the till-control screens: each non-empty text as the beginning
// of its column, and a date (dd/mm/yyyy, its day's first place possibly blank)
// as equal, joined by " and "; empty when nothing was typed. A date typed in part
// that is no date gives no filter and sets DataIncorreta: the filter is refused.
QString CondicaoDoFiltroCaixa(const QList<QPair<QString, QString>>& Comeca, const QString& CampoData = {},
                              const QString& Data = {}, bool* DataIncorreta = nullptr);

// The filter panel's fields.
struct FiltroMovimento {
  QString Empresa, Documento, DataEmissao, Forma, Operador, NumeroCaixa;
};
// The filter condition of the non-empty fields; empty when none.
QString CondicaoFiltroMovimento(const FiltroMovimento& Filtro, bool* DataIncorreta = nullptr);
// The filtered list by date; sorted by a column of the grid.
QString SqlFiltroMovimento(const QString& Condicao);
QString SqlOrdemMovimento(const QString& Condicao, const QString& Campo);

// The caption of the form picker of a row: " Forma Retirada:" for a
// withdrawal, " Forma Entrada:" for a cash in, empty for any other row.
QString RotuloFormaMovimento(const QString& FormaPagamento);

// The refusal of a change without the right and the question before a deletion,
// addressed to the user.
QString TextoSemDireitoAlterar(const QString& Apelido);
QString TextoExcluirMovimento(const QString& Apelido);
QString DetalheInclusaoMovimento(const QString& Recno, const QString& Documento);
QString DetalheExclusaoMovimento(const QString& Documento, const QString& Forma, double Valor);

// The colours of a grid cell of the till-control screens (colour values; -1
// leaves the grid's own): rows of an even record number light blue, the
// selected and focused cell yellow with black text, read-only fields in their
// screen's colours. The movement editor paints read-only fields silver with
// black text over everything; the closing screen paints them dark with white
// text under the focused cell.
struct CorCelulaCaixa {
  int Fundo = -1;
  int Fonte = -1;
};
CorCelulaCaixa CorCelulaMovimento(int Registro, bool Focada, bool SoLeitura);
CorCelulaCaixa CorCelulaFechamento(int Registro, bool Focada, bool SoLeitura);
