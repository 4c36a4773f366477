/*
 * Decides who may release an operation and whether a given release stands, apart from the dialog
 * that asks for it. The dialog draws a challenge and fills its user list from the candidates, then
 * has the typed name and password checked at each confirmation. Once it closes, the conclusion
 * applies the releaser's discount limit and writes the log. Users, rights and limits are read from
 * the database at each call, on the connection of the context or else the program's own, so
 * nothing is kept between calls.
 */
#include "app/GrLiberarSenhaRegras.h"

#include <QVariant>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "common/EditExpRegras.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvAbort.h"

namespace {

using kvrede::rede;

// A dismissal date before this bound counts as not dismissed, just as null does. The parentheses
// matter: the text is appended after an "and", and without them the "or" would let in users of any
// type.
const QString NaoDemitido = QStringLiteral("(Demissao<'1867-10-01' or Demissao is null)");

// The name put in messages and log texts: the session's user when the context has one, otherwise
// the program's login.
QString quemPede(const ContextoLiberacao& Contexto) {
  return Contexto.Usuario.isEmpty() ? ApelidoLogado : Contexto.Usuario;
}
TZConnection* redeLiberacao(const ContextoLiberacao& Contexto) { return Contexto.Rede ? Contexto.Rede : rede(); }

}  // namespace

// Draws again until the number has five digits and no 0: 4821 is too short and 50312 has a zero,
// while 47215 passes. Each of the letters A to E of a formula thus gets a digit from 1 to 9, so a
// letter used alone as a divisor is not zero. Sorteio must be able to yield such a number, or the
// loop does not end.
QString NumeroDesafio(const std::function<int()>& Sorteio) {
  QString n;
  do {
    n = QString::number(Sorteio() % 99999);
  } while (n.size() != 5 || n.contains(u'0'));
  return n;
}

QString SenhaDaFormula(const QString& Formula, const QString& Desafio) {
  QString f = Formula;
  const QString letras = QStringLiteral("ABCDE");
  // A takes the first digit of the challenge and E the fifth. With 47215, "A*B+C" becomes "4*7+2"
  // and the password is "30". Only capitals are replaced, and letters side by side join into one
  // number: "AB" reads 47.
  for (int i = 0; i < 5; ++i) f.replace(letras[i], Desafio.mid(i, 1));
  // A formula that cannot be evaluated gives no password: its 0 would otherwise
  // release anyone who types "0".
  const kv::exp::ResultadoExpressao r = kv::exp::Calcula(f);
  if (r.CodigoErro != 0) return QString();
  // The fraction is cut off, not rounded: a result of 7.9 gives "7".
  return QString::number(static_cast<qint64>(std::trunc(r.Valor)));
}

QStringList CandidatosLiberacao(const QString& Direito, const ContextoLiberacao& Contexto) {
  if (Direito.compare(QLatin1String("SUPERVISOR"), Qt::CaseInsensitive) == 0)
    return kvschema::Coluna(redeLiberacao(Contexto), QStringLiteral("select apelido from vendedor where tipousuario='SUPERVISOR' and ") +
                                        NaoDemitido + QStringLiteral(" order by apelido"));
  // Other rights are rows of vensenblob, looked up by the name in lower case; "binary" accepts
  // only a capital T as granted. The grouping lists a user once even if the right is recorded for
  // him twice.
  return kvschema::Coluna(redeLiberacao(Contexto), QStringLiteral("select v.apelido from vensenblob s inner join vendedor v on "
                                                 "v.id_vendedor=s.id_vendedor where s.nome=") +
                                      EntreAspas(Direito.toLower()) +
                                      QStringLiteral(" and s.status=binary 'T' and (v.demissao is null or v.demissao=0) "
                                                     "group by v.apelido order by v.apelido"));
}

namespace {

// The chosen user must hold the right himself (be a supervisor not dismissed for
// "SUPERVISOR"), whoever the list offered: the list is only what the screen shows.
RecusaLiberacao semDireito(const QString& Usuario, const QString& Direito, const ContextoLiberacao& Contexto) {
  // The candidates are read again here, so a right withdrawn while the dialog was open no longer
  // releases. The empty result means accepted.
  if (CandidatosLiberacao(Direito, Contexto).contains(Usuario, Qt::CaseInsensitive)) return {};
  const QString quem = quemPede(Contexto);
  if (Direito.compare(QLatin1String("SUPERVISOR"), Qt::CaseInsensitive) == 0)
    return {quem + QStringLiteral(", este usuário não é supervisor, apenas este poderá liberar a função !!! por "
                                  "favor verifique."),
            CampoLiberacao::Usuario};
  return {quem + QStringLiteral(", este usuário não tem direito a liberar a função !!! por favor verifique."),
          CampoLiberacao::Usuario};
}

}  // namespace

// The checks run from the cheapest to the right itself, and the first that fails gives the message
// and the field to return to. The right comes last, after the password has matched.
RecusaLiberacao ConfereLiberador(const QString& Usuario, const QString& Senha, const QString& Direito,
                                 const QString& Desafio, bool PedeMotivo, const QString& Motivo,
                                 const ContextoLiberacao& Contexto) {
  const QString quem = quemPede(Contexto);
  if (PedeMotivo && Motivo.trimmed().isEmpty())
    return {quem + QStringLiteral(", tem que preencher o motivo !!!."), CampoLiberacao::Motivo};
  if (Usuario.trimmed().isEmpty())
    return {quem + QStringLiteral(", usuário não pode ficar em branco !!! por favor verifique."),
            CampoLiberacao::Usuario};
  if (Senha.trimmed().isEmpty())
    return {quem + QStringLiteral(", senha não pode ficar em Branco !!! por favor verifique."), CampoLiberacao::Senha};
  // The typed name is bound, never written into the statement.
  TZQuery busca(redeLiberacao(Contexto));
  AbreConsultaParametros(&busca, redeLiberacao(Contexto),
                         QStringLiteral("select coalesce(algoritimo,''),coalesce(direitosenha,''),"
                                        "coalesce(tipousuario,''),recno from vendedor where Apelido=:apelido"),
                         {{QStringLiteral("apelido"), Usuario.trimmed()}});
  // Exactly one row must match: a login shared by two rows is refused like an unknown one.
  if (!busca.Active() || busca.RecordCount() != 1)
    return {quem + QStringLiteral(", Usuário Incorreto !!! por favor verifique."), CampoLiberacao::Usuario};
  QStringList u;
  for (int i = 0; i < 4; ++i) u << busca.Fields(i)->AsString();
  // A blank formula means the user has a stored password; otherwise the answer to the challenge is
  // the password and the stored one is not consulted.
  if (u.value(0).trimmed().isEmpty()) {
    bool regravar = false;
    if (!VerificaSenha(Senha.trimmed(), u.value(1).trimmed(), &regravar))
      return {quem + QStringLiteral(", senha incorreta !!! por favor verifique."), CampoLiberacao::Usuario};
    // The older transform is stored again as a verifier, only while the row
    // still holds what was checked: a password another workstation reset
    // meanwhile stays, and the old one no longer releases.
    if (regravar) {
      try {
        // No row updated means the stored text changed after it was read, so the release is
        // refused although the typed password matched the old text.
        if (ExecutaSqlLancamentoContando(QStringLiteral("update vendedor set direitosenha=:nova where recno=:recno and "
                                                        "coalesce(direitosenha,'')=:lida"),
                                         {{QStringLiteral("nova"), GeraVerificadorSenha(Senha.trimmed())},
                                          {QStringLiteral("recno"), u.value(3)},
                                          {QStringLiteral("lida"), u.value(1)}},
                                         redeLiberacao(Contexto)) == 0)
          return {quem + QStringLiteral(", senha incorreta !!! por favor verifique."), CampoLiberacao::Usuario};
      } catch (const EDatabaseError& e) {
        // The password matched: it releases, and is stored again the next time.
        GravaLog(QStringLiteral("Senha"), QStringLiteral("Senha não regravada: ") + e.Message(), Contexto.Usuario);
      }
    }
    return semDireito(Usuario.trimmed(), Direito, Contexto);
  }
  const QString esperada = SenhaDaFormula(u.value(0), Desafio);
  // The comparison is between texts, so "030" does not match "30". The mark set here is what the
  // dialog counts to close after too many wrong answers to the same challenge.
  if (esperada.isEmpty() || Senha != esperada)
    return {quem + QStringLiteral(", senha incorreta !!! por favor verifique."), CampoLiberacao::Senha, true};
  return semDireito(Usuario.trimmed(), Direito, Contexto);
}

namespace {

// The releaser's discount limit (a percentage); 0 is no limit.
double limiteDoLiberador(const QString& Liberador, const ContextoLiberacao& Contexto) {
  TZQuery busca(redeLiberacao(Contexto));
  AbreConsultaParametros(&busca, redeLiberacao(Contexto),
                         QStringLiteral("select descontopercentual from vendedor where apelido=:apelido"),
                         {{QStringLiteral("apelido"), Liberador}});
  if (!busca.Active() || busca.IsEmpty()) return 0;
  return DecimalDoTexto(busca.Fields(0)->AsString()).value_or(0);
}

}  // namespace

namespace {

// The discount above the limit on a rate's places: a share worked out in double
// (1,10 off 11,00 is 10,000000000000002 %) is the 10 % a limit of 10 covers.
bool acimaDoLimite(double Desconto, double Limite) {
  return ComparaNasCasas(Desconto, Limite, CasasPercentual) > 0;
}

}  // namespace

// With a limit of 10, a discount of 10 is covered and one of 12 is not; a limit of 0 covers any
// discount. The dialog asks this before opening, to let the logged user release himself.
bool LimiteDoLiberadorCobre(const QString& Liberador, double Desconto, const ContextoLiberacao& Contexto) {
  if (!(Desconto > 0)) return true;
  const double limite = limiteDoLiberador(Liberador, Contexto);
  return !(limite > 0) || !acimaDoLimite(Desconto, limite);
}

// Called after the dialog closes, confirmed or not, so a cancelled dialog also takes the first
// branch and is logged.
bool ConcluiLiberacao(bool Liberado, const QString& Titulo, const QString& Detalhe, const QString& Liberador,
                      double Desconto, bool MostrouMotivo, const QString& Motivo, QString* Mensagem,
                      const ContextoLiberacao& Contexto) {
  if (!Liberado) {
    GravaLog(QStringLiteral("Desconto Liberação"),
             QStringLiteral("Foi feita Tentativa com Senha Errada de Liberação de desconto para:") + Detalhe,
             Contexto.Usuario);
    return false;
  }
  const QString justificativa = MostrouMotivo ? QStringLiteral("Justificativa:") + Motivo + u'\n' : QString();
  const double limite = Desconto > 0 ? limiteDoLiberador(Liberador, Contexto) : 0;
  if (Desconto > 0 && limite > 0) {
    // The limit is applied after the password was accepted: a releaser limited to 10 who confirms
    // a discount of 12 is still refused, with a log line and a message for the caller to show.
    if (acimaDoLimite(Desconto, limite)) {
      GravaLog(QStringLiteral("Desconto Liberação"),
               QStringLiteral("Foi feita Tentativa Liberação de desconto para:") + Detalhe +
                   QStringLiteral(", valor de desconto no usuário insuficiente"),
               Liberador);
      if (Mensagem)
        *Mensagem = quemPede(Contexto) + QStringLiteral(", Valor do desconto da senha do liberador insuficiente !!!");
      return false;
    }
    // Here the log entry is filed under the releaser and its text names who asked; the entry at
    // the end, for no discount or no limit, does the reverse.
    GravaLog(Titulo.trimmed(), Detalhe + u'\n' + justificativa + QStringLiteral("Usuário Logado:") + quemPede(Contexto),
             Liberador);
    return true;
  }
  GravaLog(Titulo.trimmed(), Detalhe + u'\n' + justificativa + QStringLiteral("Liberador:") + Liberador,
           Contexto.Usuario);
  return true;
}
