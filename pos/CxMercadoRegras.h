#pragma once
// The rules of the supermarket till "Frente de Caixa Mercado" (pos/gui/CxMercado,
// TCaixaMercado) without widgets: the columns of its item list (one row per item
// of the sale's work table), how a row is painted, the layout by the screen's
// width, the buttons of its menu panel, the current item's detail lines, and
// what its payment does differently from the cashier till's. Item entry,
// removal, the seller, leaving and the payment itself are the cashier till's
// rules (pos/CxCaixaRegras.h, pos/CxCaixaPagamento.h), run on this screen's sale.
#include <QList>
#include <QString>

#include "platform/KvCor.h"
#include "platform/KvCurrency.h"
#include "pos/CxCaixaPagamento.h"

// A column of the item list: the work table's column, its title, whether it
// shows, and its width as a multiple of the field's display width (Largura
// pixels when the multiple is 0).
struct ColunaMercado {
  QString Campo, Titulo;
  bool Visivel = false;
  int Vezes = 0;
  int Largura = 0;
};
// Every column of the list in its order: it, código, (codigofornecedor),
// descrição, un, (icms), R$, desc, ST, (vlacrescimo), qt, R$ total, the hidden
// columns of the work table, and the picture column last.
const QList<ColunaMercado>& ColunasMercado();

// How a row of the list is painted: the window colour and the active-border
// colour by turns; a line kept for the record (imprimiu "E") red and struck out;
// a returned item (tipo "D") green and bold. Estilo: 1 bold, 8 struck out.
struct LinhaMercado {
  TColor Fundo = clWindow, Letra = clWindowText;
  unsigned Estilo = 0;
  int Figura = -1;  // the picture of the row (14 a line kept, 2 a return; -1 none)
};
LinhaMercado LinhaDaLista(int Linha, const QString& Imprimiu, const QString& Tipo);

// The layout by the screen's width: the share of the tape (the list) and of the
// description, the fonts of the list and of the detail lines, and the detail
// captions (shortened on narrow screens).
struct LayoutMercado {
  int PercentualFita = 50, PercentualDescricao = 47;
  int FonteLista = 14, FonteDetalhe = 0;  // 0: as designed
  QString TituloPreco = QStringLiteral(" Preço unitário..."), TituloTotal = QStringLiteral(" Total ítem...");
};
LayoutMercado LayoutDaTela(int LarguraTela);

// The twelve buttons of the menu panel (Alt+M), in three rows of four.
const QStringList& BotoesMenuMercado();

struct ConfiguracaoCaixa;

// The current item's detail: the description, the quantity with its unit, the
// unit price and the quantity times that price at the cent, as the till's
// settings take a line's total (rounded, or cut), so it reads as its line does.
struct DetalheItemMercado {
  QString Descricao, Qtde, Preco, Total;
};
DetalheItemMercado DisplayItem(const ConfiguracaoCaixa& Config, const QString& Unidade, const QString& Descricao,
                               Currency Preco, double Qtde);

// The payment of the supermarket till: no client check, the consumer's CPF asked
// only for the NFC-e, and a paid sale's NFC-e through the NFC-e screen (Abertura)
// instead of being generated at once.
OpcoesComoPagar OpcoesPagamentoMercado(const EmissaoFiscal& AberturaNFCe);
