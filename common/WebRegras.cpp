/*
 * Holds the rules of the built-in web browser: which sites a user may open, what each tab
 * remembers, and how the user's e-mails are listed. Typed text goes through NormalizaEndereco to
 * become a web address, and SiteDoEndereco reduces that to a bare site name, the form in which
 * SitesPermitidos both stores and compares. An address that fails either step gives an empty
 * result, which is refused.
 */
#include "common/WebRegras.h"

#include <QRegularExpression>

#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvIniMemoria.h"

namespace {

bool esquemaWeb(const QUrl& u) {
  const QString s = u.scheme();
  return s == QLatin1String("http") || s == QLatin1String("https");
}

}  // namespace

QUrl NormalizaEndereco(const QString& Texto) {
  QString t = Texto.trimmed();
  if (t.isEmpty()) return {};
  // "site.com.br/x" and "site.com.br:8080" name no scheme; "file:/x" and
  // "javascript:x" do, and are no web addresses.
  static const QRegularExpression comEsquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
  if (!comEsquema.match(t).hasMatch()) t = QStringLiteral("http://") + t;
  QUrl u(t, QUrl::TolerantMode);
  u.setScheme(u.scheme().toLower());
  if (!u.isValid() || !esquemaWeb(u) || u.host().isEmpty()) return {};
  return u;
}

QString SiteDoEndereco(const QUrl& Endereco) {
  if (!Endereco.isValid() || !esquemaWeb(Endereco)) return {};
  QString h = QString::fromLatin1(QUrl::toAce(Endereco.host())).toLower();
  while (h.endsWith(QLatin1Char('.'))) h.chop(1);
  if (h.startsWith(QLatin1String("www."))) h.remove(0, 4);
  return h;
}

bool SitesPermitidos::Adiciona(const QString& Endereco) {
  const QString site = SiteDoEndereco(NormalizaEndereco(Endereco));
  if (site.isEmpty()) return false;
  if (!sites_.contains(site)) sites_ << site;
  return true;
}

bool SitesPermitidos::Permite(const QUrl& Endereco) const {
  const QString host = SiteDoEndereco(Endereco);
  if (host.isEmpty()) return false;
  // The dot in front of the stored site keeps the match on whole labels: "site.com.br" allows
  // "loja.site.com.br" but not "outrosite.com.br". An empty list allows nothing.
  for (const QString& s : sites_)
    if (host == s || host.endsWith(QLatin1Char('.') + s)) return true;
  return false;
}

QStringList LinhasDeSites(const QString& Texto) {
  QStringList r;
  for (const QString& l : Texto.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
    const QString t = l.trimmed();
    // The order of the text is kept, and only lines equal to the letter count as repeated;
    // Adiciona later merges spellings of the same site.
    if (!t.isEmpty() && !r.contains(t)) r << t;
  }
  return r;
}

QStringList SitesDoUsuario(TZConnection* Rede, const QString& Apelido) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select homepage from vendedor where apelido=:apelido"));
  q.ParamByName(QStringLiteral("apelido"))->SetAsString(Apelido);
  // A failed query and an unknown user both give an empty list, which allows no site.
  if (!AbreConsulta(&q, Rede, q.expandedSQL()) || q.IsEmpty()) return {};
  return LinhasDeSites(QString::fromUtf8(q.FieldByName(QStringLiteral("homepage"))->AsBytes()));
}

QString SiteFabricante(const QString& ArquivoIni) {
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoIni);
  return ini.ReadString(QStringLiteral("Navegador"), QStringLiteral("SiteFabricante"), QString()).trimmed();
}

ModoNavegador ModoDoUsuario(bool TemDireitoWeb, const QString& TipoUsuario) {
  // The second value requires the web right as well, so a SUPERVISOR without it gets neither.
  return {TemDireitoWeb, TemDireitoWeb && TipoUsuario.trimmed() == QLatin1String("SUPERVISOR")};
}

const EnderecosNavegador::Aba* EnderecosNavegador::aba(int n) const {
  // Tabs count from 1, so tab 1 is element 0; a number outside the range gives null, which the
  // callers test.
  return n >= 1 && n <= AbasNavegacao ? &abas_[static_cast<size_t>(n - 1)] : nullptr;
}

void EnderecosNavegador::Abriu(int Aba, const QString& Endereco) {
  auto* a = const_cast<EnderecosNavegador::Aba*>(aba(Aba));
  if (!a || Endereco.trimmed().isEmpty()) return;
  // The first address opened stays as Inicial, and each later one replaces Atual. After a, b and
  // c, Inicial is a and Atual is c.
  if (a->Inicial.isEmpty()) a->Inicial = Endereco;
  else a->Atual = Endereco;
}

QString EnderecosNavegador::Inicial(int Aba) const { return aba(Aba) ? aba(Aba)->Inicial : QString(); }
QString EnderecosNavegador::Atual(int Aba) const { return aba(Aba) ? aba(Aba)->Atual : QString(); }
QString EnderecosNavegador::Selecao(int Aba) const {
  const QString atual = Atual(Aba);
  return atual.isEmpty() ? Inicial(Aba) : atual;
}

QString LegendaAba(const QString& Endereco) { return Endereco.left(30); }

bool AbreEmailsDoUsuario(TZQuery& Email, TZConnection* Rede, const QString& Apelido) {
  // The caller's query may still be open from an earlier listing, so it is closed before its
  // connection and text change.
  Email.Close();
  Email.SetConnection(Rede);
  Email.SQL.SetText(
      QStringLiteral("select * from email where Usuario=:usuario order by datahora desc limit 0,%1").arg(LimiteEmails));
  Email.ParamByName(QStringLiteral("usuario"))->SetAsString(Apelido);
  if (!AbreConsulta(&Email, Rede, Email.expandedSQL())) return false;
  if (TField* f = Email.FindField(QStringLiteral("datahora"))) {
    f->SetDisplayLabel(QStringLiteral("Data + Hora"));
    f->SetDisplayFormat(QStringLiteral("dd/mm/yy hh:mm"));
  }
  return true;
}

const QStringList& CamposListaEmails() {
  static const QStringList c = {QStringLiteral("DATAHORA"), QStringLiteral("usuario"), QStringLiteral("assunto"),
                                QStringLiteral("destino"), QStringLiteral("copia")};
  return c;
}

QString LegendaConteudoEmail(const QString& Assinatura) {
  const QString a = Assinatura.trimmed();
  return a.isEmpty() ? QStringLiteral("Conteúdo do Email ") : a;
}

bool CoresCelulaEmail(int Linha, bool Selecionada, CoresCelula& Cores) {
  // The selection is tested first, so it wins over the stripe of even rows. On false Cores is left
  // untouched, and the caller keeps its own colours.
  if (Selecionada) {
    Cores = {clYellow, clBlack};
    return true;
  }
  if (Linha % 2 == 0) {
    Cores = {static_cast<TColor>(16773087), clBlack};
    return true;
  }
  return false;
}

QString TextoSeguranca(const QString& Apelido) {
  return Apelido + QStringLiteral(
                       ", o objetivo deste Web Browser é permitir que você limite a cada usuário do "
                       "Sistema entrar nos Sites que você definir em Direitos do Usuário, "
                       "certifique-se que tais sites são seguros !!! ");
}

QString TextoEnderecoRecusado(const QString& Apelido, const QUrl& Endereco) {
  // An address without a host, such as "javascript:x", is shown whole, so the message always names
  // what was refused.
  const QString onde = Endereco.host().isEmpty() ? Endereco.toDisplayString() : Endereco.host();
  return Apelido + QStringLiteral(", o endereço ") + onde +
         QStringLiteral(" não está entre os sites liberados para você !!!");
}
