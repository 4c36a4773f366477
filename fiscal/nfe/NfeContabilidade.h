#pragma once
// The XML export for the accountant (window "Gerar XML para
// contabilidade"): for one company and one period, the stored XML of every NF-e
// and NFC-e of a chosen status written into the company's folder below
// "\xml\contabilidade", zipped, and the zip mailed to the accountant named in the
// company's row. Widget-free: the window collects the request and shows the
// messages this unit gives through the dialog service.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/core/SessaoCaixa.h"

namespace nfetela {

struct PedidoContabilidade {
  QString Empresa;
  QDate Inicio, Fim;
  QString Autorizacao = QStringLiteral("Autorizado");
  bool NFe = true, NFCe = true, Separar = false, Email = false;
};

struct ResultadoContabilidade {
  bool Feito = false;      // the files were written (and zipped)
  QString Foco;            // the control a refusal points at
  QString Pasta;           // the year_month folder written
  QString Zip;             // the zip's full name
  QStringList Arquivos;    // the files written, in order
  QStringList SemXml;      // the notes of the period with no XML stored (no file written)
  bool EmailEnviado = false;
};

// The statuses offered in the window.
QStringList StatusContabilidade();
// Runs the export; Progresso gets (done, total) as the rows are written.
ResultadoContabilidade ExportarXmlContabil(const SessaoCaixa& Sessao, const PedidoContabilidade& Pedido,
                                           const std::function<void(int, int)>& Progresso = {});

// The window of the export, installed by the screens (none: nothing opens).
void DefineJanelaContabilidade(std::function<void()> Abertura);
void AbreJanelaContabilidade();

}  // namespace nfetela
