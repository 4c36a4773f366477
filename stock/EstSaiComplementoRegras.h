#pragma once
// The PIS/COFINS detail of a movement item ("Tributo PIS / COFINS"): its PIS
// and COFINS (normal and substitution) by the tax situation code, the credit
// and withholding codes and, when the network allows it, the item's and the
// note's ICMS values. The window edits the item and its header as values; a
// save posts both, with the hand-set ICMS mark of each row whose ICMS values
// were changed, in one transaction.
#include <QHash>
#include <QString>
#include <optional>

#include "stock/EstMovAuditoria.h"

struct SessaoCaixa;
class TZConnection;

namespace piscofinsmov {

struct TabelasDetalhe {
  QString Itens, Cabecalho;
};
// The tables of the type code the caller passes: "0" and "3" the service
// orders, "sardenocompra" the purchase import, any other the sales.
TabelasDetalhe TabelasDoTipo(const QString& CodigoTipo);
// The header table of an item table.
QString CabecalhoDosItens(const QString& Itens);

// The columns of PIS, COFINS, PIS-ST and COFINS-ST.
struct ColunasTributo {
  const char *Cst, *Tipo, *Base, *Aliquota, *ValorUnidade, *Total;
};
const ColunasTributo& ColunasPis();
const ColunasTributo& ColunasCofins();
const ColunasTributo& ColunasPisSt();
const ColunasTributo& ColunasCofinsSt();

// A code of the PIS/COFINS table (its exemption flag plays no part).
struct CodigoPisCofins {
  bool Achou = false;
  QString Descricao;
  double Valor = 0, Aliquota = 0;
};
// The code's row of the company, else the first row of the code.
CodigoPisCofins LeCodigo(TZConnection* Rede, const QString& Codigo, bool Cofins, const QString& Empresa);

// Which edits of a group are open, and the values a rule sets.
struct EstadoGrupo {
  bool Tipo = true, Base = true, Aliquota = true, ValorUnidade = true, Total = true;
  ValoresLinha Campos;
};
// A typed code applied to the item (quantity and total): the kind it
// chooses, its values and edits.
EstadoGrupo AplicaCodigo(const CodigoPisCofins& C, const ValoresLinha& Item, const ColunasTributo& Col, bool Cofins);
// The kind rules of PIS and COFINS ("Percentual", "Em Valor", "Isento", blank).
EstadoGrupo RegraTipo(const QString& Tipo, const ValoresLinha& Item, const ColunasTributo& Col, bool Cofins);
// The kind rules of PIS-ST and COFINS-ST ("Percentual", "Em Valor", blank).
EstadoGrupo RegraTipoSt(const QString& Tipo);

// The four ICMS values whose change by hand asks the question and marks the row.
bool IcmsAlterado(const ValoresLinha& Antes, const ValoresLinha& Depois);

// The document of the window.
struct DetalheItem {
  TabelasDetalhe Tabelas;
  ValoresLinha ItemLido, Item, CabecalhoLido, Cabecalho;
  QString EstadoNota;  // "key(STATE)" upper-cased, empty without a note
  bool NotaFechada() const;  // authorised, in contingency or cancelled
  // Where the network lets the ICMS values be edited, a closed note makes
  // both rows read-only: the window sets it from the option.
  bool FechadaSoLeitura = false;
};
// The item is read from TabelaItens, the screen's own item table, when it is
// given (its header table the one of those items), else from the type code's.
std::optional<DetalheItem> CarregaDetalhe(const SessaoCaixa& S, const QString& RecnoItem, const QString& CodigoTipo,
                                          const QString& RecnoCabecalho, const QString& TabelaItens = QString());
// The save's check of both codes: the refusal (after the user's name) and the
// page to show, empty when both are in the table.
struct RecusaCodigo {
  QString Texto, Pagina, Foco;
};
RecusaCodigo ChecaCodigos(const SessaoCaixa& S, const DetalheItem& D);
// The save: the item's and the header's changed columns, each with the
// hand-set ICMS mark when asked, in one transaction; then read again. Where a
// closed note makes the rows read-only, the note's state is read again under
// the header's lock: one another workstation closed since the window read it
// refuses the save, nothing written, with the refusal's text (empty when saved);
// the rows are then read again as the closing left them and the note is closed.
// A save of the item's PIS or COFINS is refused the same way when another
// workstation changed the item's quantity or total since the window read it
// (the taxes were worked out on the old ones), the rows read again.
QString GravaDetalhe(const SessaoCaixa& S, DetalheItem& D, bool MarcaItem, bool MarcaCabecalho);

}  // namespace piscofinsmov
