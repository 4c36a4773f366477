/*
 * Carries messages from conversa to conversahst: sending inserts a row without a received stamp,
 * reading picks the rows that still lack it, and archiving stamps, copies and deletes them. The
 * Recno values from MensagensNaoLidas are what ArquivaMensagensLidas takes, so the read comes
 * first. Writes pass through lancaQuastro, which turns an exception into a log entry and false;
 * the reads have no such guard.
 */
#include "organizer/QsDialogoRegras.h"

#include <QVariant>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace {

// Fractions of a second are dropped, so 10:00:00.900 is stored as 10:00:00 and two messages may
// carry the same time.
QString momentoQuastro(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// "recno in (:r0,:r1,...)" with the values appended to Parametros.
QString listaRecnosQuastro(const QList<int>& Recnos, ParametrosSql& Parametros) {
  // Recnos 7 and 9 give "recno in (:r0,:r1)" with r0=7 and r1=9. An empty list would give "recno
  // in ()", which MySQL rejects, so the caller must rule it out first.
  QStringList nomes;
  for (int i = 0; i < Recnos.size(); ++i) {
    const QString n = QStringLiteral("r%1").arg(i);
    nomes << u':' + n;
    Parametros.append({n, Recnos.at(i)});
  }
  return QStringLiteral("recno in (") + nomes.join(u',') + u')';
}

// Corpo signals failure only by throwing; a normal return counts as success.
bool lancaQuastro(TZConnection* Rede, const QString& Onde, const std::function<void()>& Corpo) {
  try {
    ExecutaLancamento(Corpo, Rede);
    return true;
  } catch (const std::exception& e) {
    GravaLog(QStringLiteral("Mensageiro"), Onde + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    return false;
  }
}

const QString InsereConversa = QStringLiteral(
    "insert into conversa (usuarioorigem,usuariodestino,datahoraenviado,assunto) values (:origem,:destino,:agora,:texto)");

}  // namespace

QList<MensagemQuastro> MensagensNaoLidas(TZConnection* Leitura, const QString& Usuario, const QString& Parceiro) {
  QList<MensagemQuastro> r;
  TZQuery q(Leitura);
  // The recno breaks ties between messages sent within the same second.
  q.SQL.SetText(QStringLiteral("select recno,usuarioorigem,usuariodestino,assunto,datahoraenviado from conversa "
                               "where usuariodestino=:eu and usuarioorigem=:outro and datahorarecebido is null "
                               "order by datahoraenviado,recno"));
  q.ParamByName(QStringLiteral("eu"))->SetValue(Usuario);
  q.ParamByName(QStringLiteral("outro"))->SetValue(Parceiro);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    MensagemQuastro m;
    m.Recno = q.Fields(0)->AsInteger();
    m.Origem = q.Fields(1)->AsString();
    m.Destino = q.Fields(2)->AsString();
    // Decoded from raw bytes as UTF-8, the counterpart of the toUtf8 used when the text is stored.
    m.Assunto = QString::fromUtf8(q.Fields(3)->AsBytes());
    m.Enviado = q.Fields(4)->Value().toDateTime();
    r << m;
  }
  return r;
}

bool ArquivaMensagensLidas(TZConnection* Rede, const QList<int>& Recnos, const QDateTime& Agora) {
  if (Recnos.isEmpty()) return true;
  return lancaQuastro(Rede, QStringLiteral("leitura"), [&] {
    ParametrosSql p;
    const QString onde = listaRecnosQuastro(Recnos, p);
    // The stamp gets its own copy of the parameters because only the update names ":agora"; the
    // copy and the delete bind just the recnos.
    ParametrosSql carimbo = p;
    carimbo.append({QStringLiteral("agora"), momentoQuastro(Agora)});
    // The order matters: stamping first lets the history rows carry the received time, and
    // deleting last leaves the rows there for the copy to select.
    ExecutaSqlLancamento(QStringLiteral("update conversa set datahorarecebido=:agora where ") + onde, carimbo, Rede);
    ExecutaSqlLancamento(QStringLiteral("insert into conversahst (usuarioorigem,usuariodestino,DataHoraEnviado,"
                                        "DataHoraRecebido,assunto) select usuarioorigem,usuariodestino,"
                                        "DataHoraEnviado,DataHoraRecebido,assunto from conversa where ") +
                             onde + QStringLiteral(" order by recno"),
                         p, Rede);
    ExecutaSqlLancamento(QStringLiteral("delete from conversa where ") + onde, p, Rede);
  });
}

bool GravaMensagemQuastro(TZConnection* Rede, const QString& Origem, const QString& Destino, const QString& Texto,
                          const QDateTime& Agora) {
  return DistribuiMensagemQuastro(Rede, Origem, {Destino}, Texto, Agora);
}

bool DistribuiMensagemQuastro(TZConnection* Rede, const QString& Origem, const QStringList& Destinos,
                              const QString& Texto, const QDateTime& Agora) {
  if (Destinos.isEmpty()) return true;
  return lancaQuastro(Rede, QStringLiteral("envio"), [&] {
    // The loop runs inside one posting, so a failure on the third name also undoes the first two.
    // A name listed twice gets two rows.
    for (const QString& d : Destinos)
      ExecutaSqlLancamento(InsereConversa,
                           {{QStringLiteral("origem"), Origem},
                            {QStringLiteral("destino"), d},
                            {QStringLiteral("agora"), momentoQuastro(Agora)},
                            {QStringLiteral("texto"), Texto.toUtf8()}},
                           Rede);
  });
}

bool ParceiroAutomatico(const QString& Parceiro) {
  const QString p = Parceiro.toUpper();
  // "CALIMO" counts anywhere in the name, but "QUASTRO" must be the whole name apart from outer
  // spaces: "quastro " matches and "QUASTRO1" does not.
  return p.contains(QLatin1String("CALIMO")) || p.trimmed() == QLatin1String("QUASTRO");
}

bool UsuarioOcultoQuastro(const QString& Usuario) {
  return Usuario.left(6).toUpper() == QLatin1String("CALIMO");
}

QString CabecalhoMensagemQuastro(const QString& Usuario, const QDateTime& Quando) {
  return QStringLiteral(" ") + PrimeiraMaiuscula(Usuario) + QStringLiteral(" [ Escreve em ") +
         Quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" ]");
}

QString NomeVertical(const QString& Nome) {
  QStringList letras;
  for (const QChar c : Nome) letras << QString(c);
  return letras.join(u'\n');
}

DestinosQuastro ListasDistribuicao(TZConnection* Leitura, const QString& Usuario) {
  DestinosQuastro r;
  TZQuery q(Leitura);
  // MySQL sorts nulls last in descending order, and the users without an activity time tie there,
  // so they come out by name. Splitting the rows in this order leaves both lists sorted.
  q.SQL.SetText(QStringLiteral(
      "select usuario,dataatividade from usuario where usuario<>:eu order by dataatividade desc,usuario"));
  q.ParamByName(QStringLiteral("eu"))->SetValue(Usuario);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString nome = q.Fields(0)->AsString();
    if (UsuarioOcultoQuastro(nome)) continue;
    (q.Fields(1)->IsNull() ? r.OffLine : r.OnLine) << PrimeiraMaiuscula(nome);
  }
  return r;
}
