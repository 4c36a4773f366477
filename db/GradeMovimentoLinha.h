#pragma once
// The item line a size/colour grid row (grademovimento) belongs to.
//
// A row names its line by two columns: tabela, the table the line is a row of,
// and id_vendadet, that line's recno as text. The recnos of different tables
// coincide (item 1 of vendadet, of osdet and of produtos), and so do the work
// rows of different workstations, each numbered from 1: every statement matches
// a row's tabela together with its id_vendadet, never the id alone, and never by
// a part of it.
//
// Stored lines:
// - "vendadet": an item of a movement document (a sale, a purchase, a return ...);
// - "osdet": an item of a service order or of a quotation;
// - "produtos": an item of a production order;
// - "ittrans": an item of a counter note waiting at the till.
// Lines not stored yet also name the workstation they are on (maquina), since
// their ids are that workstation's own:
// - "itbalcao": an item of the sale or note a till or counter is entering, id its
//   work row's recno, or "novo" while the item is being entered and has no row;
// - "ajuste": the cells the stock adjustment's grid window spread for a product,
//   id the product's code, until the adjustment takes them into its work table.
// "pydetalhe" names an item of a sale brought from a payment terminal.
#include <QString>

#include "db/UntFuncoesSql_Lancamento.h"

namespace gradelinha {

inline QString Vendadet() { return QStringLiteral("vendadet"); }
inline QString Osdet() { return QStringLiteral("osdet"); }
inline QString Produtos() { return QStringLiteral("produtos"); }
inline QString NotaBalcao() { return QStringLiteral("ittrans"); }
inline QString ItemCaixa() { return QStringLiteral("itbalcao"); }
inline QString Ajuste() { return QStringLiteral("ajuste"); }
inline QString Terminal() { return QStringLiteral("pydetalhe"); }
// The id of a till's item while it is being entered, before it has its work row.
inline QString Pendente() { return QStringLiteral("novo"); }

// The table of the item lines of a movement kind, as the grid window takes
// them: a service order ("0") and a quotation ("3") keep theirs in osdet, a
// production order ("Z") in produtos, every other kind in vendadet.
inline QString DoTipo(const QString& Tipo) {
  if (Tipo == u"0" || Tipo == u"3") return Osdet();
  if (Tipo == u"Z") return Produtos();
  return Vendadet();
}

// Whether rows of the table name their workstation as part of their line.
inline bool DaEstacao(const QString& Tabela) { return Tabela == ItemCaixa() || Tabela == Ajuste(); }

// The condition of the rows of one line (Tabela, Id; Maquina for a line of a
// workstation), for a statement on grademovimento whose other placeholders are
// not named kvg*; the values are appended to P.
inline QString Condicao(const QString& Tabela, const QString& Id, const QString& Maquina, ParametrosSql& P) {
  P.append({QStringLiteral("kvgt"), Tabela});
  P.append({QStringLiteral("kvgi"), Id.trimmed()});
  if (!DaEstacao(Tabela)) return QStringLiteral("tabela=:kvgt and id_vendadet=:kvgi");
  P.append({QStringLiteral("kvgm"), Maquina.trimmed()});
  return QStringLiteral("tabela=:kvgt and id_vendadet=:kvgi and maquina=:kvgm");
}
// The rows of an item a till or counter is entering (its work row's recno, or
// Pendente()).
inline QString CondicaoItemCaixa(const QString& Maquina, const QString& Recno, ParametrosSql& P) {
  return Condicao(ItemCaixa(), Recno, Maquina, P);
}
// The rows of an item a till or counter entered move to the line the posting
// wrote for it (Tabela, Recno, under Numero, as movement kind Tipo): the rows of
// the workstation's work row RecnoTrabalho, or, for an item captured from a
// stored line (Origem, Linha), the rows of that line.
inline void MoveParaLinhaGravada(const QString& Maquina, const QString& RecnoTrabalho, const QString& Origem,
                                 const QString& Linha, const QString& Tabela, qint64 Recno, const QString& Numero,
                                 const QString& Tipo, TZConnection* Conexao) {
  ParametrosSql p{{QStringLiteral("tabela"), Tabela},
                  {QStringLiteral("recno"), QString::number(Recno)},
                  {QStringLiteral("numero"), Numero},
                  {QStringLiteral("tipo"), Tipo}};
  const QString origem = Origem.trimmed(), linha = Linha.trimmed();
  const QString onde = !origem.isEmpty() && !linha.isEmpty() && !DaEstacao(origem)
                           ? Condicao(origem, linha, QString(), p)
                           : CondicaoItemCaixa(Maquina, RecnoTrabalho, p);
  ExecutaSqlLancamento(
      QStringLiteral("update grademovimento set tabela=:tabela,id_vendadet=:recno,numero=:numero,tipo=:tipo where ") +
          onde,
      p, Conexao);
}
// Every row of the items a workstation is entering.
inline QString CondicaoEstacao(const QString& Maquina, ParametrosSql& P) {
  P.append({QStringLiteral("kvgt"), ItemCaixa()});
  P.append({QStringLiteral("kvgm"), Maquina.trimmed()});
  return QStringLiteral("tabela=:kvgt and maquina=:kvgm");
}

// What a grid row does to its cell's balance, by its kind (Coluna, the row's
// tipo column), as that kind does to the product's balance: the kinds that
// take goods out (a sale, a consignment, a loss, a reservation, a rental ...)
// and the grid's own exit "M" are exits; the kinds that move no goods (a
// quotation, a supplier's order, a pre-order, a shipping note, a discarded
// reservation ...) count for nothing, the grid's own entry "I" aside; every
// other kind is an entry. A production order's "Z" counts only once it is
// concluded, which its callers read from its row.
inline QString SaidaDaGrade(const QString& Coluna) {
  return QStringLiteral("locate(") + Coluna + QStringLiteral(",'0158AP6MUHL')>0");
}
inline QString EntradaDaGrade(const QString& Coluna) {
  return u'(' + Coluna + QStringLiteral("<>'Z' and locate(") + Coluna + QStringLiteral(",'0158AP6MUHL')=0 and locate(") +
         Coluna + QStringLiteral(",'39CDEGSNRTXVYKJW')=0)");
}

}  // namespace gradelinha
