#pragma once
// The conversion and cancellation buttons of the movement screen: BtConverter
// hands the focused document to the conversion window after the screen's own
// checks (history, a DAV document, a consignment return in progress, the
// consignment link, a quotation's potential customer), BtCancelaVenda to the
// cancellation window. InstalaConversaoMovimento installs their work by name.
//
// BtClonar and BtTransfere hand the document to the copies window and to the
// transfer between companies, which the screens of the copies install through
// the openers below; until then the two buttons have no work and stay disabled.
#include <QString>
#include <functional>

class TEstoqueSaida;
class TZQuery;

void InstalaConversaoMovimento();
void ConverterClick(TEstoqueSaida& Tela);
void BtCancelaVendaClick(TEstoqueSaida& Tela);

// The copies window: type name, header table, item table, company, number and
// "N"; the transfer window: type name, the item dataset, company and header recno.
using AberturaClonagem = std::function<void(const QString& TipoNome, const QString& TabelaMovimento,
                                            const QString& TabelaDetalhe, const QString& Empresa,
                                            const QString& Numero, const QString& Modo)>;
using AberturaTransferencia =
    std::function<void(const QString& TipoNome, TZQuery& Itens, const QString& Empresa, qint64 Recno)>;
// Each installs its button's work too (an empty opener takes it away).
void DefineAberturaClonagem(AberturaClonagem a);
void DefineAberturaTransferencia(AberturaTransferencia a);
void BtClonarClick(TEstoqueSaida& Tela);
void TransfereClick(TEstoqueSaida& Tela);
