// The server's clock as the program's clock, and what the program knows of its
// connections and of this computer.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <QDateTime>
#include <QTimeZone>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

// The first IPv4 address of a network interface that is up and not loopback.
QString primeiroEnderecoRede() {
  ifaddrs* lista = nullptr;
  if (getifaddrs(&lista) != 0) return QString();
  QString r;
  for (ifaddrs* i = lista; i && r.isEmpty(); i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    if ((i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
    char texto[INET_ADDRSTRLEN] = {};
    const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if (inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto)) r = QString::fromLatin1(texto);
  }
  freeifaddrs(lista);
  return r;
}

// The first IPv4 address the name resolves to.
QString enderecoDoNome(const QByteArray& nome, QString* nomeResolvido) {
  addrinfo dica{};
  dica.ai_family = AF_INET;
  dica.ai_flags = AI_CANONNAME;
  addrinfo* lista = nullptr;
  if (getaddrinfo(nome.constData(), nullptr, &dica, &lista) != 0) return QString();
  QString r;
  if (lista) {
    if (lista->ai_canonname) *nomeResolvido = QString::fromLocal8Bit(lista->ai_canonname);
    char texto[INET_ADDRSTRLEN] = {};
    const auto* a = reinterpret_cast<const sockaddr_in*>(lista->ai_addr);
    if (inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto)) r = QString::fromLatin1(texto);
  }
  freeaddrinfo(lista);
  return r;
}

}  // namespace

void PegaNomeMaquina() {
  char nome[129] = {};
  if (gethostname(nome, 128) != 0) return;
  QString resolvido = QString::fromLocal8Bit(nome);
  const QString porNome = enderecoDoNome(QByteArray(nome), &resolvido);
  NomeComputador = resolvido;
  // The name often resolves to a loopback address on this system; the address of
  // a network interface is the one the other machines of the shop see.
  const QString deRede = primeiroEnderecoRede();
  IpDesteMicro = !deRede.isEmpty() ? deRede : !porNome.isEmpty() ? porNome : QStringLiteral("127.0.0.1");
}

QString PegaInformacaoBanco(TZConnection* Conexao, const QString& Chave, const QString& Texto) {
  const QString chave = Chave.toLower();
  QString sql;
  if (chave == QLatin1String("datahora") || chave == QLatin1String("hora") || chave == QLatin1String("data"))
    sql = QStringLiteral("select localtimestamp");
  else if (chave == QLatin1String("utc")) sql = QStringLiteral("select utc_timestamp()");
  else if (chave == QLatin1String("versao")) sql = QStringLiteral("select version()");
  else if (chave == QLatin1String("contagem")) sql = QStringLiteral("select count(recno) ") + Texto;
  TZQuery q(Conexao);
  try {
    if (!Conexao->Connected()) ReconectaBanco(Conexao, QStringLiteral("1=PegaInformacaoBanco"));
    if (!Conexao->Connected()) ReconectaBanco(Conexao, QStringLiteral("2=PegaInformacaoBanco"));
  } catch (const EDatabaseError&) {
    // No server to ask: no answer.
    return QString();
  }
  if (!AbreConsulta(&q, Conexao, sql, false, true) || q.FieldCount() == 0 || q.IsEmpty()) return QString();
  TField* f = q.Fields(0);
  if (IsDateTimeType(f->DataType())) return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), f->AsDateTime());
  return f->AsString();
}

namespace {
MomentoServidor MomentoDe(const QString& DataHoraTexto, bool DoServidor) {
  MomentoServidor m;
  m.DataHoraTexto = NormalizaDataHora(DataHoraTexto);
  m.DataTexto = ParteAntesEspaco(m.DataHoraTexto).trimmed();
  m.Data = TextoParaData(m.DataTexto);
  m.DataHora = TextoParaDataHora(m.DataHoraTexto);
  m.HoraTexto = m.DataHoraTexto.mid(m.DataHoraTexto.indexOf(u' ') + 1).left(5);
  m.DoServidor = DoServidor;
  return m;
}

// The server's clock as dd/mm/yyyy hh:mm:ss, empty when it did not answer or
// answered a day before 1900.
QString RelogioDoServidor(TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : &kv::sql::modulo().Rede;
  QString r = PegaInformacaoBanco(c, QStringLiteral("datahora"));
  if (r.isEmpty()) return QString();
  r = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), TextoParaDataHora(r));
  if (TextoParaData(ParteAntesEspaco(r).trimmed()) <= EncodeDate(1900, 1, 1)) return QString();
  return r;
}
}  // namespace

MomentoServidor AgoraServidor(TZConnection* Conexao) {
  const QString r = RelogioDoServidor(Conexao);
  if (!r.isEmpty()) return MomentoDe(r, true);
  return MomentoDe(RelogioDaLoja(Conexao).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), false);
}

QDateTime RelogioDaLoja(TZConnection* Conexao) {
  const TZConnection* c = Conexao ? Conexao : &kv::sql::modulo().Rede;
  const QTimeZone fuso = c->FusoHorario();
  return fuso.isValid() ? QDateTime::currentDateTimeUtc().toTimeZone(fuso) : QDateTime::currentDateTime();
}

MomentoServidor MomentoDoServidor(const QString& DataHora) { return MomentoDe(DataHora, true); }

namespace {
// The server's instant; invalid when it did not answer (or answered a day before 1900).
QDateTime instanteRespondido(TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : &kv::sql::modulo().Rede;
  QDateTime t = QDateTime::fromString(PegaInformacaoBanco(c, QStringLiteral("utc")),
                                      QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  if (!t.isValid() || t.date().year() <= 1900) return {};
  t.setTimeZone(QTimeZone::utc());
  return t;
}
}  // namespace

QDateTime InstanteServidor(TZConnection* Conexao) {
  const QDateTime t = instanteRespondido(Conexao);
  return t.isValid() ? t : QDateTime::currentDateTimeUtc();
}

MomentoServidor AgoraServidor(TZConnection* Conexao, const QTimeZone& Fuso) {
  const QDateTime t = instanteRespondido(Conexao);
  const QDateTime local = (t.isValid() ? t : QDateTime::currentDateTimeUtc()).toTimeZone(Fuso);
  return MomentoDe(local.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), t.isValid());
}

QString AtualizaDataHoraServidor(TZConnection* Conexao) {
  TFormatSettings& fs = FormatSettings();
  fs.ThousandSeparator = u'.';
  fs.DecimalSeparator = u',';
  fs.DateSeparator = u'/';
  fs.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
  const MomentoServidor m = AgoraServidor(Conexao);
  return m.DoServidor ? m.DataTexto : QString();
}

void CopiaConexao(const TZConnection& De, TZConnection* Conexao) {
  Conexao->SetHostName(De.HostName());
  Conexao->SetPort(De.Port());
  Conexao->SetDatabase(De.Database());
  Conexao->SetUser(De.User());
  Conexao->SetPassword(De.Password());
  Conexao->SetProtocol(De.Protocol());
  Conexao->SetFusoHorario(De.FusoHorario());
  // Works for the user De works for: the notices about its statements name him.
  Conexao->SetOperador(De.Operador());
}

void CopiaConexaoRede(TZConnection* Conexao) { CopiaConexao(kv::sql::modulo().Rede, Conexao); }
