#pragma once
// The list filter of the movement screen without widgets: the panel's fields
// become the conditions on the header table and, for the fields that look into
// the items, the customer's activity, the supplier or a serial, one joined
// statement; every typed value is a bound parameter. Also the start-date
// restriction a cancelled filter keeps for a user without the type's
// retroactive right.
#include <QString>
#include <QVariantMap>

#include "stock/EstMovRegras.h"

// The panel's fields as typed (dates as dd/mm/yyyy, the consignment return as
// dd/mm/yyyy hh:nn; a date whose first character is blank is not filled).
struct CamposFiltroMovimento {
  QString Documento, Maquina, Registro, NotaFiscal, Inicio, Fim, RetornoInicio, RetornoFim, CliFor, Funcionario,
      Empresa, Placa, Observacao, Operador, Modelo, Natureza;
  bool PlacaVisivel = true;
  QString Atividade, Extra1, Extra2, Extra3, CodigoProduto, Fornecedor, DescricaoProduto, DescricaoDetalhada,
      CodigoFabrica, DataDevolucao, SerialCompra;
};

struct FiltroMovimento {
  QString CondicaoFiltro, ConsultaFiltro;
  QVariantMap Parametros;
  // A refused date: the control to focus and the message (the filter is not
  // applied then).
  QString CampoInvalido;
  AvisoMovimento Aviso;
  bool Ativo() const { return !CondicaoFiltro.isEmpty() || !ConsultaFiltro.isEmpty(); }
};

// The filter of the fields for the type's tables (TabelaMovimento, TabelaDetalhe,
// the type's name for the serial's table); Apelido begins the messages.
FiltroMovimento MontaFiltroMovimento(const CamposFiltroMovimento& C, const EstadoTipo& Tipo, const QString& Apelido);

// The filter put in the movement's list (its conditions, statement and values,
// whether the joined statement is the list's).
void AplicaFiltroNaLista(const FiltroMovimento& F, ListaMovimento& Lista);

// The right whose lack keeps a cancelled filter from today on for the type
// (empty: none).
QString DireitoRetroativo(const QString& NomeTipo);

// How a cell of the document list or of the item grid is painted (BGR
// colours; Riscado: bold, italic and struck out, a removed item).
struct PinturaCelula {
  unsigned Fundo = 0xFFFFFF, Fonte = 0x000000;
  bool Riscado = false;
};
// A list cell: Expedicao the type is "Expedição" (Serie the header's serie),
// Focada the selected cell of the focused grid, Cinza a read-only or grey column
// or the history mode.
PinturaCelula PinturaDaLista(bool Expedicao, const QString& Serie, bool Focada, bool Cinza);
// An item cell: the item's tipo, converte, qtd_cancelado, detalhada and (for
// an expedition) whether lucropresumido equals qtde.
struct ItemPintado {
  QString Tipo, Converte, Detalhada;
  double QtdCancelado = 0;
  bool Expedicao = false, ConferidoIgual = false;
};
PinturaCelula PinturaDoItem(const ItemPintado& I, bool Cinza, bool Focada);

// The state picture of an electronic document's note number cell (tiponota
// "E"): by the NF-e's key and authorisation text of the document (empty: none
// issued), or, for a service order's number (with "OS"), by its note number
// and protocol.
enum class FiguraNota : int { Nenhuma, Autorizada, Pendente, Contingencia, Cancelada };
FiguraNota FiguraDaNota(const QString& EstadoNfe);
FiguraNota FiguraDaNotaOs(const QString& Nf, const QString& Protocolo);
