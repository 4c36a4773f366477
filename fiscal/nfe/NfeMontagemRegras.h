#pragma once
// Rules of the NF-e build without a database: the CFOP classes, the GTIN of an
// item, the instalment number of a receivable, the payment kind and card brand
// of a form of payment, the shares of an amount over the items, the tax-burden
// text and the codes picked on the screen.
#include <QList>
#include <QString>

#include "common/core/UntFuncoesGenericas_Numero.h"

namespace nfetela {

// The CFOPs of returns and of fuel operations (digits only, as a number).
bool CfopDevolucao(int Cfop);
bool CfopCombustivel(int Cfop);

// cEAN and cEANTrib of an item: the barcode when it is no bought serial number,
// the option to send it is on, it holds digits only and at least 8 of them;
// otherwise "SEM GTIN".
QString GtinDoItem(const QString& CodigoFornecedor, bool SerialComprado, bool EnviaCodigoFornecedor);

// nDup of a receivable: the two characters after the first "-F" of its document
// (all its digits there past the 99th instalment; its second and third without
// the mark), upper-cased, right-aligned in three with zeros.
QString NumeroDuplicata(const QString& Documento);

// The payment kind (tPag code) of a receivable's form of payment: Nome the form's
// name, RedeCartao and TipoPagamento of its register row (blank when it has none),
// AVista whether every receivable read so far was paid (a card is then debit).
QString TipoPagamentoNFe(const QString& Nome, const QString& RedeCartao, const QString& TipoPagamento, bool AVista);
// The card brand (tBand code) by the first brand named in the form's name.
QString BandeiraNFe(const QString& Nome);

// The item's tax code as the note's branches read it: the CSOSN of a company in
// the Simples Nacional (CRT 1) typed without its origin ("102") gets origin 0
// ("0102"); every other code is kept as stored.
QString CodigoTributarioItem(const QString& Codigo, bool SimplesNacional);

// The discount of a whole movement line (vDesc of its item): a consigned sale's
// ("A") and a rental's ("L") line holds it for each of its units, every other
// line for the whole line.
double DescontoDaLinhaNFe(const QString& TipoLinha, double VlDesconto, double Quantidade);

// vProd of an item: quantity times price rounded to cents (Arredonda) or cut.
// The movement stored the line already (its total plus its discount less its
// addition); when that is within a cent of the product, those are the cents the
// note carries, so the items add up to the stored total whatever method wrote it.
double ValorProdutoItem(double Quantidade, double Preco, bool Arredonda, double TotalGravado, double Desconto,
                        double Acrescimo);

using ::ArredondaParDuasCasas;

// An amount shared over the items by their values, each share cut to two places,
// the last item taking the rest; evenly when every value is 0. None for no item.
QList<double> RateioPorValor(double Valor, const QList<double>& Valores);
// An amount shared evenly (cut to two places), the last item taking the rest.
QList<double> RateioIgual(double Valor, int Itens);

// infCpl's tax-burden line: imported federal, national federal and state sums.
QString TextoTributosNFe(double Importado, double Nacional, double Estadual);

// The Simples Nacional standard observation (Observacao the stored one, V the
// credit's value, R the rate), or Observacao itself when it already holds it.
QString ObservacaoSimplesNacional(const QString& Observacao, double Valor, double Aliquota);

// indPres of the screen's choice; modFrete of the freight list's position ("" keeps the default).
QString IndicadorPresenca(const QString& Texto);
QString ModalidadeFrete(int Indice);

}  // namespace nfetela
