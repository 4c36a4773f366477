#pragma once
// The alert of a progress entry: what the alert panel proposes (the deadline in
// force, or now plus 3 days when it is missing or past), the checks of the date-time
// chosen, and its storing, which also acknowledges an entry not yet acknowledged.
#include <QDateTime>
#include <QString>

class TZConnection;

struct PainelAlerta {
  QString Titulo;
  QString Data;          // "dd/mm/yyyy hh:mm"
  bool Vencido = false;  // "Prazo Vencido" in red, else "Prazo" in dark green
};
// PrimeiroAlerta: opened from "Ciente" (the field keeps DataAtual while the deadline
// holds), else from "Alerta" (the deadline in force, 00:00 read as 00:01).
PainelAlerta AbrePainelAlerta(bool PrimeiroAlerta, const QDateTime& PrazoEmVigor, const QString& DataAtual,
                              const QDateTime& Agora);

// The refusal of the alert typed; empty when it may be stored. A deadline of a day
// alone (00:00) bounds it at 00:01, as the panel proposes it.
QString RecusaAlerta(const QString& Apelido, const QString& Alerta, const QDateTime& PrazoEntrada,
                     const QDateTime& PrazoAtividade, const QDateTime& Agora);
// Stores it on the entry, with "Ciente" at the server's moment when it had none.
// The checks are made again on the activity's and the entry's locked rows, with
// their deadlines as they stand now: the refusal, and nothing written, when one
// fails or the entry (of Dono) is no longer there; empty when stored.
QString GravaAlerta(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Apelido,
                    const QString& Dono, const QString& Alerta);
