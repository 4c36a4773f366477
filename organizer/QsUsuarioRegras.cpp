/*
 * Treats a user with a non-null dataatividade as on line: ApagaPresencaVencida nulls the stale
 * times and ListaUsuariosQuastro shows what remains, so the list is only as current as the last
 * clearing.
 */
#include "organizer/QsUsuarioRegras.h"

#include <QVariant>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

// For 10:01:00.480 the cut-off is 10:00:00.000; a heartbeat exactly then still counts, as the
// update compares with "<".
QDateTime CortePresencaQuastro(const QDateTime& Agora) { return Agora.addMSecs(-60480); }

void ApagaPresencaVencida(TZConnection* Rede, const QDateTime& Agora) {
  try {
    ExecutaSqlLancamento(
        QStringLiteral("update usuario set dataatividade=null where dataatividade<:corte"),
        {{QStringLiteral("corte"), CortePresencaQuastro(Agora).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))}},
        Rede);
  } catch (const std::exception& e) {
    GravaLog(QStringLiteral("Mensageiro"), QStringLiteral("presença: ") + QString::fromUtf8(e.what()));
  }
}

int FotoPadraoQuastro(const QSize& Tamanho, const QString& Sexo) {
  // An invalid size is not 32 by 32 either, so a missing picture falls through to the fixed ones.
  if (Tamanho == QSize(32, 32)) return -1;
  return Sexo.trimmed().toUpper() == QLatin1String("M") ? FotoQuastroHomem : FotoQuastroOutros;
}

QList<UsuarioQuastro> ListaUsuariosQuastro(TZConnection* Leitura, const QString& Usuario) {
  QList<UsuarioQuastro> r;
  TZQuery q(Leitura);
  q.SQL.SetText(QStringLiteral("select usuario,dataatividade,IdFoto22 from usuario where usuario<>:eu "
                               "order by dataatividade desc,usuario"));
  q.ParamByName(QStringLiteral("eu"))->SetValue(Usuario);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    UsuarioQuastro u;
    u.Nome = PrimeiraMaiuscula(q.Fields(0)->AsString());
    u.OnLine = !q.Fields(1)->IsNull();
    u.Foto = u.OnLine ? q.Fields(2)->AsInteger() : FotoQuastroOffLine;
    r << u;
  }
  return r;
}

QString RemetenteNaoLido(TZConnection* Leitura, const QString& Usuario) {
  TZQuery q(Leitura);
  q.SQL.SetText(QStringLiteral(
      "select usuarioorigem from conversa where usuariodestino=:eu and datahorarecebido is null limit 0,1"));
  q.ParamByName(QStringLiteral("eu"))->SetValue(Usuario);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0)->AsString();
}

bool MesmoParceiroQuastro(const QString& A, const QString& B) {
  // Takes the name by value because remove edits in place. "D'Ana" and "dana" match, but spaces
  // are kept, so "ana " and "ana" differ.
  const auto forma = [](QString t) { return t.remove(u'\'').toLower(); };
  return forma(A) == forma(B);
}
