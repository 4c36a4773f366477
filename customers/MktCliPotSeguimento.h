#pragma once
// The follow-up of prospects (clipot) without widgets: putting one aside in
// stand-by, converting one into a customer, opening a prospecting ticket of an
// activity for every filtered prospect, and importing prospects from a text file.
// Each writes in one transaction; every value reaches SQL bound by name.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/KvLeArquivo.h"

class QIODevice;
class TZConnection;
struct SessaoPrograma;

struct ResultadoSeguimento {
  bool Feito = false;
  QString Recusa;  // a rule refused, nothing written
  QString Erro;    // a statement failed, nothing written
};

// Stand-by: the copy in clistdby and the prospect's deletion together; a prospect
// the deletion rules keep (a movement names it) gets no copy; a refusal begins
// with the user's nickname given.
ResultadoSeguimento PoeCliPotEmStandBy(TZConnection* Rede, qint64 Recno, const QString& Apelido);

// Conversion: the customer settings' checks, their messages shown before the
// posting (ChecaCamposCliente), then the new customer with its id drawn from the
// register's counter and the prospect's deletion, together, the checks made
// again on the locked row.
ResultadoSeguimento ConverteCliPot(const SessaoPrograma& Sessao, qint64 Recno);

// The deadline of a prospecting ticket: today plus the activity's days (3 when it
// has none), at 17:00:00, "dd/mm/yyyy hh:mm:ss".
QString PrazoProspeccao(const QDate& Hoje, int Prazo);

// A ticket of the activity for every prospect of Condicao (" where ...", or empty
// for all) that has none of it yet, one transaction each, checked on the
// prospect's locked row (two runs at once make one ticket). Progresso sees each
// prospect's trade name. The tickets made, or -1 with Erro. On the session's
// shared database, the tickets numbered as the session.
int GeraAtendimentosProspeccao(const SessaoPrograma& Sessao, const QString& Atividade, const QString& Condicao,
                               const std::function<void(const QString&)>& Progresso = {}, QString* Erro = nullptr);

// The import panel's refusal ("" none) and the control to focus.
struct RecusaImportacao {
  QString Texto;
  QString Foco;
};
RecusaImportacao ChecaImportacaoCliPot(const QString& Login, const QString& Arquivo, const QString& Atividade,
                                       const QString& Vendedor);

// The file's text: UTF-8, or Windows-1252 when it is not valid UTF-8.
QString TextoImportacaoCliPot(const QByteArray& Bytes);
// One line: the name before the first ";" (60 characters), the phone after it
// (40); a line without ";" is a phone alone. The lengths the line gave them.
struct LinhaImportacao {
  QString Nome;
  QString Telefone;
  qsizetype NomeLido = 0;
  qsizetype TelefoneLido = 0;
};
LinhaImportacao LeLinhaImportacaoCliPot(const QString& Linha);

// Imports every non-blank line of the file as a prospect of that activity and
// seller, in one transaction. Progresso is told the counter and the name. The
// prospects created, or -1 with Erro (nothing stored). Cortes gets, for each
// line whose name or phone was longer than its column, the line and what was
// cut, for the user to be told.
int ImportaCliPotTexto(TZConnection* Rede, const QByteArray& Arquivo, const QString& Atividade,
                       const QString& Vendedor, const std::function<void(int, const QString&)>& Progresso = {},
                       QString* Erro = nullptr, QStringList* Cortes = nullptr);
// The same for the file the user named (Nome, opened as Arquivo), read only when
// it is no larger than Limite: a larger one gives -1 with Erro naming it and its
// size, nothing read or stored.
int ImportaCliPotArquivo(TZConnection* Rede, QIODevice& Arquivo, const QString& Nome, const QString& Atividade,
                         const QString& Vendedor, const std::function<void(int, const QString&)>& Progresso = {},
                         QString* Erro = nullptr, qint64 Limite = kv::kLimiteArquivoTexto,
                         QStringList* Cortes = nullptr);
