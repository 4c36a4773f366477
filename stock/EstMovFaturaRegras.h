#pragma once
// The commercial documents the movement screen prints besides its notes: the
// duplicates of the pre-printed invoice (one row of the workstation's duplicate
// table per financial entry of the document), the values of the full services
// invoice (the last entry's number, due date and amount, every entry's amount
// in words, the withholdings and the net amount) and the document word of the
// contract. Plain values in and out; the statements bind every value.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/KvCurrency.h"
#include "stock/EstMovSessao.h"
#include "stock/EstMovTipos.h"

class TDataSet;
class TZConnection;

namespace faturamov {

// A financial entry of the document as the invoices read it.
struct EntradaFatura {
  QString Cliente, Documento, FormaPagamento;
  QString Empresa;  // the entry's company, whose customer the duplicate names
  QDate Emissao, Vencimento;
  Currency Original, Previsto;
  qint64 Recno = 0;
};
// The entries of the screen's financial list, from the first (the list goes
// back to its first row), but the freight payable ("-FR").
QList<EntradaFatura> EntradasFatura(TDataSet& RecPag);

// The invoice a duplicate belongs to: the document up to its first "-F", the
// whole document when it holds none.
QString FaturaDoDocumento(const QString& Documento);

// The refusal when the document has no entries (Tipo: "ERRO" for the
// pre-printed invoice, "Erro" for the full one).
QString RecusaSemEntradas(const QString& Apelido);

// Fills the workstation's duplicate table (emptied first) with one row per
// entry: the customer's name and address (the billing address when it has
// one), document, fone and state registration; the entry's dates, documents
// and its original amount, in figures and in words. Rows written.
int MontaDuplicata(const SessaoMovimento& S, TZConnection* Local, const QList<EntradaFatura>& Entradas);

// The full services invoice.
struct ValoresFaturaCompleta {
  Currency ValorFatura;  // the last entry's amount with its form's fee
  QDate Vencimento;
  QString NumeroFatura, Fatura;
  QStringList Extenso;   // every entry's amount in words, upper case
  Currency Imposto, Csll, Pis, Cofins, Liquido;
};
// Taxas: each entry's expected amount with its form's administration fee (in
// the entries' order). Percentuais as read from what was typed.
ValoresFaturaCompleta CalculaFaturaCompleta(const QList<EntradaFatura>& Entradas, const QList<double>& Taxas,
                                            TipoMovimento Tipo, Currency Total, double IcmsFrete,
                                            double PercentualCsll, double PercentualPis, double PercentualCofins);

// The contract's document word: "CGC" when the customer's CNPJ has digits,
// else "CPF" (the customer of Empresa, else the first entered of the name).
QString PalavraDocumentoContrato(TZConnection* Rede, const QString& Cliente, const QString& Empresa);

// The two amounts in words the firm's contracts print: the customer's first
// contract value (clicont, four places) and the document's total.
struct ValoresContrato {
  QString Contrato, Implantacao;
};
ValoresContrato ValoresContratoFirma(TZConnection* Rede, const QString& Cliente, double Total);

// ---- Promissory notes

// The month's name ("Janeiro" ... "Dezembro"); empty for no month.
QString MesPorExtenso(int Mes);

// One promissory note per receivable of the document: the entries of the
// company whose document is the number or continues it with "-" (never another
// document that merely begins with it), in the order stored; the debtor is the
// customer (CNPJ before CPF), the creditor the company's row, else the global
// settings.
struct NotaPromissoria {
  QString Documento, Cliente;
  QDate DataDocumento, Vencimento;
  Currency Valor;  // the expected amount
  QString Dia, Mes, Ano, Extenso;
  QString EmitenteNome, EmitenteCpf, EmitenteEndereco;
  QString EmpresaNome, EmpresaCpf, EmpresaEndereco;
};
QList<NotaPromissoria> NotasPromissorias(TZConnection* Rede, const QString& Empresa, const QString& Numero);
// The notes in a new work table of the shared database, named after the user
// IdVendedor (its name; the caller drops it with LiberaTabela once the preview
// closed).
QString GravaNotasPromissorias(TZConnection* Rede, const QString& IdVendedor, const QList<NotaPromissoria>& Notas);
void LiberaTabela(TZConnection* Conexao, const QString& Tabela);

}  // namespace faturamov
