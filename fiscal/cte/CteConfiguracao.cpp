/*
 * Keeps a company's CT-e settings in one section of an INI file and carries them, with the
 * issuer's data, into the CT-e component. The read and write functions share the same key names,
 * so a key changed in one must be changed in the other or the setting falls back to its default.
 * ConfiguraComponenteCTe takes a settings struct already read and touches no file of settings
 * itself. Issuer, certificate and expiry warning are delegated to the MDF-e functions, so a change
 * there reaches the CT-e too.
 */
#include "fiscal/cte/CteConfiguracao.h"

#include <QDir>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "fiscal/cte/KvCTeServicos.h"
#include "fiscal/mdfe/MdfeConfiguracao.h"
#include "fiscal/mdfe/MdfeMontagem.h"
#include "platform/KvIniMemoria.h"

namespace ctetela {

namespace {
// Writing and reading of the contingency date share this format; with two different ones the date
// would come back invalid.
const QString kFormatoDataHoraCTe = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// An empty value is returned before the decryption, so a password never set reads as empty.
// senhaGravadaCTe mirrors this, and both must use the same key file.
QString senhaLidaCTe(const TKvIniMemoria& i, const QString& e, const QString& chave) {
  const QString s = i.ReadString(e, chave, QString());
  return s.isEmpty() ? QString() : DesprotegeTexto(s, ArquivoChaveCredenciais());
}
QString senhaGravadaCTe(const QString& s) {
  return s.isEmpty() ? QString() : ProtegeTexto(s, ArquivoChaveCredenciais());
}
}  // namespace

QString ArquivoConfiguracaoCTe(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("KelvorCTeConfig.ini"));
}

QString PastaSchemasPadraoCTe(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("cte/schemas"));
}

// Positions index the table, so 3 gives 7; a position outside 0 to 4 gives 1, the normal emission,
// instead of reading past the array.
int TipoEmissaoDaForma(int FormaEmissao) {
  static const int tipos[] = {1, 4, 5, 7, 8};
  return FormaEmissao >= 0 && FormaEmissao < 5 ? tipos[FormaEmissao] : 1;
}

// Choice positions are clamped because the file may hold any number: an "Ambiente" of 5 becomes 1,
// a negative one 0. The panel and TipoEmissaoDaForma can then rely on the ranges given in the
// struct.
ConfiguracaoEmpresaCTe LeConfiguracaoCTe(const QString& PastaPrograma, const QString& Empresa) {
  TKvIniMemoria i;
  i.LeArquivo(ArquivoConfiguracaoCTe(PastaPrograma));
  ConfiguracaoEmpresaCTe c;
  const QString& e = Empresa;
  c.NumSerie = i.ReadString(e, QStringLiteral("NumSerie"), QString());
  c.DACTE = std::clamp(i.ReadInteger(e, QStringLiteral("DACTE"), 0), 0, 1);
  c.FormaEmissao = std::clamp(i.ReadInteger(e, QStringLiteral("FormaEmissao"), 0), 0, 4);
  c.LogoMarca = i.ReadString(e, QStringLiteral("LogoMarca"), QString());
  c.Salvar = i.ReadBool(e, QStringLiteral("Salvar"), true);
  c.PathSalvar = i.ReadString(e, QStringLiteral("PathSalvar"), QString());
  c.Ambiente = std::clamp(i.ReadInteger(e, QStringLiteral("Ambiente"), 0), 0, 1);
  c.Visualizar = i.ReadBool(e, QStringLiteral("Visualizar"), false);
  c.ProxyHost = i.ReadString(e, QStringLiteral("Host"), QString());
  c.ProxyPorta = i.ReadString(e, QStringLiteral("Porta"), QString());
  c.ProxyUsuario = i.ReadString(e, QStringLiteral("User"), QString());
  c.ProxySenha = senhaLidaCTe(i, e, QStringLiteral("Pass"));
  c.SmtpHost = i.ReadString(e, QStringLiteral("SmtpHost"), QString());
  c.SmtpPorta = i.ReadString(e, QStringLiteral("Port"), QString());
  c.SmtpUsuario = i.ReadString(e, QStringLiteral("SmtpUser"), QString());
  c.SmtpSenha = senhaLidaCTe(i, e, QStringLiteral("SmtpPass"));
  c.Assunto = i.ReadString(e, QStringLiteral("Assunto"), QString());
  c.SSL = i.ReadBool(e, QStringLiteral("SSL"), false);
  c.ContingenciaMotivo = i.ReadString(e, QStringLiteral("contingenciamotivo"), QString());
  c.ContingenciaDataHora =
      QDateTime::fromString(i.ReadString(e, QStringLiteral("contingenciadatahora"), QString()), kFormatoDataHoraCTe);
  // The message is stored as the hexadecimal of its UTF-8 bytes, so line breaks and accents fit in
  // a one-line INI value: "Olá" is kept as 4F6CC3A1.
  c.Mensagem = QString::fromUtf8(QByteArray::fromHex(i.ReadString(e, QStringLiteral("Mensagem"), QString()).toLatin1()));
  return c;
}

// The company's name is trimmed for the emptiness test alone; the section takes the name exactly
// as given, and LeConfiguracaoCTe must be called with the same text to find it.
bool GravaConfiguracaoCTe(const QString& PastaPrograma, const QString& Empresa, const ConfiguracaoEmpresaCTe& c,
                          QString* Erro) {
  if (Empresa.trimmed().isEmpty()) {
    if (Erro) *Erro = QStringLiteral(", selecione uma empresa!");
    return false;
  }
  const QString arquivo = ArquivoConfiguracaoCTe(PastaPrograma);
  TKvIniMemoria i;
  // The existing file is loaded before the writes because the whole content is saved back at the
  // end; without this the other companies' sections would be lost.
  i.LeArquivo(arquivo);
  const QString& e = Empresa;
  i.WriteString(e, QStringLiteral("NumSerie"), c.NumSerie);
  i.WriteInteger(e, QStringLiteral("DACTE"), c.DACTE);
  i.WriteInteger(e, QStringLiteral("FormaEmissao"), c.FormaEmissao);
  i.WriteString(e, QStringLiteral("LogoMarca"), c.LogoMarca);
  i.WriteBool(e, QStringLiteral("Salvar"), c.Salvar);
  i.WriteString(e, QStringLiteral("PathSalvar"), c.PathSalvar);
  i.WriteInteger(e, QStringLiteral("Ambiente"), c.Ambiente);
  i.WriteBool(e, QStringLiteral("Visualizar"), c.Visualizar);
  i.WriteString(e, QStringLiteral("Host"), c.ProxyHost);
  i.WriteString(e, QStringLiteral("Porta"), c.ProxyPorta);
  i.WriteString(e, QStringLiteral("User"), c.ProxyUsuario);
  i.WriteString(e, QStringLiteral("Pass"), senhaGravadaCTe(c.ProxySenha));
  i.WriteString(e, QStringLiteral("SmtpHost"), c.SmtpHost);
  // "Port" is the mail server's port, while "Porta" above is the proxy's; the two keys are easily
  // mixed up.
  i.WriteString(e, QStringLiteral("Port"), c.SmtpPorta);
  i.WriteString(e, QStringLiteral("SmtpUser"), c.SmtpUsuario);
  i.WriteString(e, QStringLiteral("SmtpPass"), senhaGravadaCTe(c.SmtpSenha));
  i.WriteString(e, QStringLiteral("Assunto"), c.Assunto);
  i.WriteBool(e, QStringLiteral("SSL"), c.SSL);
  i.WriteString(e, QStringLiteral("contingenciamotivo"), c.ContingenciaMotivo);
  // An invalid date is written as empty text, which reads back as invalid, so "none" survives a
  // save and a load.
  i.WriteString(e, QStringLiteral("contingenciadatahora"),
                c.ContingenciaDataHora.isValid() ? c.ContingenciaDataHora.toString(kFormatoDataHoraCTe) : QString());
  i.WriteString(e, QStringLiteral("Mensagem"), QString::fromLatin1(c.Mensagem.toUtf8().toHex().toUpper()));
  return i.GravaArquivo(arquivo, Erro);
}

EmitenteEmpresaCTe LeEmitenteCTe(TZConnection* Conexao, const QString& Empresa) {
  EmitenteEmpresaCTe r;
  const mdfetela::EmitenteEmpresaMDFe m = mdfetela::LeEmitenteMDFe(Conexao, Empresa);
  // With no issuer found the tax regime isn't queried and the result keeps its defaults; callers
  // must test Achou first.
  if (!m.Achou) return r;
  r.Achou = true;
  r.InscricaoMunicipal = m.InscricaoMunicipal;
  const mdfe::Emitente& x = m.Emitente;
  cte::Emitente& e = r.Emitente;
  e.CNPJ = x.CNPJ;
  e.IE = x.IE;
  e.xNome = x.xNome;
  e.xFant = x.xFant;
  e.xLgr = x.xLgr;
  e.nro = x.nro;
  e.xCpl = x.xCpl;
  e.xBairro = x.xBairro;
  e.cMun = x.cMun;
  e.xMun = x.xMun;
  e.CEP = x.CEP;
  e.UF = x.UF;
  e.fone = x.fone;
  const QList<QVariantMap> l =
      mdfetela::LinhasMDFe(Conexao, QStringLiteral("select empresasimplesnacional from empresa where descricao=:e"),
                           {{QStringLiteral("e"), Empresa}});
  const QString sn = l.isEmpty() ? QString() : l.first().value(QStringLiteral("empresasimplesnacional")).toString();
  // Anything but "T" (a missing row, a null, an "F") counts as outside the Simples Nacional and
  // gives 3.
  e.CRT = sn.trimmed().toUpper() == u"T" ? 1 : 3;
  return r;
}

QDate ConfiguraComponenteCTe(cte::TKvCTe& comp, const ConfiguracaoEmpresaCTe& c, const QString& Uf,
                             const QString& PastaPrograma, const QString& PastaSchemas, TZConnection* Conexao,
                             const QString& Empresa) {
  cte::ConfiguracaoCTe& k = comp.Config;
  // The panel's positions start at 0 and the tpAmb codes at 1: production 0 becomes 1,
  // homologation 1 becomes 2.
  k.Ambiente = c.Ambiente + 1;
  k.FormaEmissao = TipoEmissaoDaForma(c.FormaEmissao);
  k.UF = Uf;
  k.PastaSchemas = PastaSchemas.trimmed().isEmpty() ? PastaSchemasPadraoCTe(PastaPrograma) : PastaSchemas.trimmed();
  k.Salvar = c.Salvar;
  // The month is taken when the component is configured, for example "cte/CTe/202603" in March
  // 2026; a component kept into the next month stays on the old folder until configured again.
  k.PastaSalvar = QDir(PastaPrograma)
                      .filePath(QStringLiteral("cte/CTe/") + QDate::currentDate().toString(QStringLiteral("yyyyMM")));
  k.Visualizar = c.Visualizar;
  // The values are assigned by position, so their order must follow the fields of the component's
  // mail settings.
  comp.Email = {c.SmtpHost, c.SmtpPorta, c.SmtpUsuario, c.SmtpSenha, c.SSL, c.Assunto, c.Mensagem};
  comp.SSL.ProxyHost = c.ProxyHost;
  comp.SSL.ProxyPort = c.ProxyPorta;
  comp.SSL.ProxyUser = c.ProxyUsuario;
  comp.SSL.ProxyPass = c.ProxySenha;
  return mdfetela::CarregaCertificadoEmpresa(comp.SSL, c.NumSerie, Conexao, Empresa);
}

QString AvisoVencimentoCTe(const QDate& Validade, const QDate& Hoje) {
  return mdfetela::AvisoVencimentoMDFe(Validade, Hoje);
}

}  // namespace ctetela
