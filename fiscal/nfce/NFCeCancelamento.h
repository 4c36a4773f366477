#pragma once
// The cancellation of an issued NFC-e: the cancellation event at the authority,
// then the movement behind the note either kept for a new NFC-e (a copy under a
// fresh number of its kind, the former record becoming a cancelled movement) or
// reversed (receivables, cash entries and stock undone). Widget-free: the panel
// only collects the reason and the choice.
//
// The event's answer is written to the register row by itself first ("Cancelada",
// the cancelled XML); the movement is then changed in one posting. When that
// posting fails the row stays "Cancelada" under the old movement number, and
// cancelling it again goes straight to the movement, with no second event.
#include <QString>

class TKvNFe;
class TZConnection;

namespace nfcetela {

class FluxoNFCe;

struct PedidoCancelamento {
  QString Empresa, Numero;  // the register row's movement
  // The register row chosen in a list; empty: the row of the movement's note.
  QString Recno;
  QString Motivo;           // the event's justification, as typed
  bool Manter = false;      // "Manter a venda para reemitir Nota Fiscal"
  bool Apagar = false;      // "Não manter a venda"
  bool Menu = false;        // the management menu's copy (colours, log, deletion pattern)
  // The build's own denied note: once its movement is done the row reads
  // "Denegada" again (the authority's state of the note), not "Cancelada".
  bool ManterDenegada = false;
};

enum class ResultadoCancelamento {
  Recusado,        // refused before anything was sent or written
  Rejeitado,       // the authority did not accept the event
  Cancelado,       // note and movement done
  FalhaMovimento,  // note cancelled, the movement left whole (told and logged)
  JaCancelado,     // another workstation cancelled the note and did the movement: nothing done (told)
};

// A reason the authority refuses: fewer than 15 characters.
bool MotivoCurto(const QString& Motivo);
// The counter text of a reason memo.
QString ContadorCaracteres(const QString& Motivo);
// Whether a sale number's kind receives a new number when the sale is kept.
bool PrefixoRecebeNovoNumero(const QString& Numero);
// The protocol number of a stored note (tags found whatever their case).
QString ProtocoloDoXml(const QString& Xml);
// The stored note with the event's result placed inside nfeProc.
QString XmlComCancelamento(const QString& Xml, const QString& ProcEvento);
// The cancellation the authority registered for the note of Chave, as its query by
// key gives it back (the cancellation's procEventoNFe): an event whose answer was
// lost is refused as a duplicate (573) when sent again, and its document is then
// nowhere else. Empty, the reason in Erro, when the query fails or brings none.
QString CancelamentoRegistradoNaSefaz(TKvNFe& Nfe, const QString& Chave, QString& Erro);

// The note number of the register row the cancellation of (Empresa, Numero,
// Recno) works on, for the question that confirms it.
QString NotaFiscalACancelar(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Recno);

// The cancellation of the register row of the movement (Empresa, Numero).
ResultadoCancelamento CancelarNotaFiscalNFCe(FluxoNFCe& F, const PedidoCancelamento& P);

}  // namespace nfcetela
