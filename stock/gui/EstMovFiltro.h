#pragma once
// The list filter of the movement screen: the panel opened by either filter
// icon, applied, left, cleared and cancelled; the history mode and its way
// back; a title click ordering the list or the items; the refresh. The rules
// are stock/EstMovFiltroRegras.h; InstalaFiltroMovimento installs the buttons'
// work by their names, LigaFiltroMovimento wires the grids' titles and the
// extra fields when the screen is created.
class TEstoqueSaida;
class TColumn;
class QRect;

void InstalaFiltroMovimento();
void LigaFiltroMovimento(TEstoqueSaida& Tela);

void FiltroOffClick(TEstoqueSaida& Tela);
void SaidaObjetosClick(TEstoqueSaida& Tela);
// PeloBotao: the user's own (the documents included meanwhile leave the list).
void FiltroSigaClick(TEstoqueSaida& Tela, bool PeloBotao);
// The filter of the panel applied for a type just chosen (the date locked to
// today, the fixed operator, what the user typed kept); the type setup then
// opens the list itself.
void AplicaFiltroDoTipo(TEstoqueSaida& Tela);
void CancelaFiltroClick(TEstoqueSaida& Tela);
void LimpaCamposClick(TEstoqueSaida& Tela);
void HistoricoClick(TEstoqueSaida& Tela);
void AtivoClick(TEstoqueSaida& Tela);
void BtRefreshClick(TEstoqueSaida& Tela);
void DbgVendaTitleClick(TEstoqueSaida& Tela, TColumn* Coluna);
void DbgVendaDetalheTitleClick(TEstoqueSaida& Tela, TColumn* Coluna);
// The cells of both grids painted by the rules (PinturaDaLista, PinturaDoItem).
void DbgVendaDrawColumnCell(TEstoqueSaida& Tela, const QRect& Rect, int DataCol, TColumn* Coluna, unsigned Estado);
void DbgVendaDetalheDrawColumnCell(TEstoqueSaida& Tela, const QRect& Rect, int DataCol, TColumn* Coluna,
                                   unsigned Estado);
