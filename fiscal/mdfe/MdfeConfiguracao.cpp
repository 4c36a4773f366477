/*
 * Carries a company's MDF-e settings between the INI file, the settings panel and the component.
 * LeConfiguracaoMDFe and GravaConfiguracaoMDFe work on one section of the file, named by the
 * company, and hold choices as zero-based positions. ConfiguraComponenteMDFe turns those positions
 * into the component's codes, sets the proxy and ends by loading the certificate, whose expiry
 * date it returns. That date is what AvisoVencimentoMDFe takes to decide on a warning.
 * LeEmitenteMDFe is separate from the file and reads the issuer from the database.
 */
#include "fiscal/mdfe/MdfeConfiguracao.h"

#include "fiscal/KvDFeUtil.h"

#include <QDir>

#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "fiscal/mdfe/KvMDFeServicos.h"
#include "fiscal/mdfe/MdfeMontagem.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "platform/KvIniMemoria.h"

#include "platform/KvFiscalUtil.h"

namespace mdfetela {

QString ArquivoConfiguracaoMDFe(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("KelvorMDFeConfig.ini"));
}

QString PastaSchemasPadraoMDFe(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("mdfe/schemas"));
}

ConfiguracaoEmpresaMDFe LeConfiguracaoMDFe(const QString& PastaPrograma, const QString& Empresa) {
  TKvIniMemoria i;
  i.LeArquivo(ArquivoConfiguracaoMDFe(PastaPrograma));
  ConfiguracaoEmpresaMDFe c;
  const QString& e = Empresa;
  c.NumSerie = i.ReadString(e, QStringLiteral("NumSerie"), QString());
  // The positions are clamped because they are later turned into codes by adding 1: a stored 7
  // reads as 1, and a negative number as 0.
  c.FormaEmissao = std::clamp(i.ReadInteger(e, QStringLiteral("FormaEmissao"), 0), 0, 1);
  c.Salvar = i.ReadBool(e, QStringLiteral("Salvar"), true);
  c.ExpandirLogo = i.ReadBool(e, QStringLiteral("expandirlogo"), false);
  c.VersaoDF = 1;  // 3.00 whatever is stored
  c.Ambiente = std::clamp(i.ReadInteger(e, QStringLiteral("Ambiente"), 1), 0, 1);
  c.Visualizar = i.ReadBool(e, QStringLiteral("Visualizar"), false);
  c.ProxyHost = i.ReadString(e, QStringLiteral("Host"), QString());
  c.ProxyPorta = i.ReadString(e, QStringLiteral("Porta"), QString());
  c.ProxyUsuario = i.ReadString(e, QStringLiteral("User"), QString());
  const QString senha = i.ReadString(e, QStringLiteral("Pass"), QString());
  // Only a stored value goes through DesprotegeTexto; an empty one means no proxy password.
  c.ProxySenha = senha.isEmpty() ? QString() : DesprotegeTexto(senha, ArquivoChaveCredenciais());
  c.DAMDFe = std::clamp(i.ReadInteger(e, QStringLiteral("DAMDFe"), 0), 0, 1);
  c.LogoMarca = i.ReadString(e, QStringLiteral("LogoMarca"), QString());
  c.PathSchemas = i.ReadString(e, QStringLiteral("PathSchemas"), QString());
  if (c.PathSchemas.trimmed().isEmpty()) c.PathSchemas = PastaSchemasPadraoMDFe(PastaPrograma);
  return c;
}

bool GravaConfiguracaoMDFe(const QString& PastaPrograma, const QString& Empresa, const ConfiguracaoEmpresaMDFe& c,
                           QString* Erro) {
  const QString arquivo = ArquivoConfiguracaoMDFe(PastaPrograma);
  TKvIniMemoria i;
  // The existing file is loaded first because GravaArquivo writes the whole text held in memory:
  // without this the sections of the other companies would be lost.
  i.LeArquivo(arquivo);
  const QString& e = Empresa;
  i.WriteString(e, QStringLiteral("NumSerie"), c.NumSerie);
  i.WriteInteger(e, QStringLiteral("FormaEmissao"), c.FormaEmissao);
  i.WriteBool(e, QStringLiteral("Salvar"), c.Salvar);
  i.WriteBool(e, QStringLiteral("expandirlogo"), c.ExpandirLogo);
  i.WriteInteger(e, QStringLiteral("VersaoDF"), 1);
  i.WriteInteger(e, QStringLiteral("Ambiente"), c.Ambiente);
  i.WriteBool(e, QStringLiteral("Visualizar"), c.Visualizar);
  i.WriteString(e, QStringLiteral("Host"), c.ProxyHost);
  i.WriteString(e, QStringLiteral("Porta"), c.ProxyPorta);
  i.WriteString(e, QStringLiteral("User"), c.ProxyUsuario);
  // Never in clear: protected under the installation's key.
  i.WriteString(e, QStringLiteral("Pass"),
                c.ProxySenha.isEmpty() ? QString() : ProtegeTexto(c.ProxySenha, ArquivoChaveCredenciais()));
  i.WriteInteger(e, QStringLiteral("DAMDFe"), c.DAMDFe);
  i.WriteString(e, QStringLiteral("LogoMarca"), c.LogoMarca);
  i.WriteString(e, QStringLiteral("PathSchemas"), c.PathSchemas);
  return i.GravaArquivo(arquivo, Erro);
}

EmitenteEmpresaMDFe LeEmitenteMDFe(TZConnection* Conexao, const QString& Empresa) {
  EmitenteEmpresaMDFe r;
  const QList<QVariantMap> l = LinhasMDFe(
      Conexao,
      QStringLiteral("select cnpj,fantasia,razaosocial,inscricaomunicipal,InscricaoEstadual,Complemento,Endereco,"
                     "Bairro,Cidade,cep,SiglaEstado,FaxEstado,Numero from empresa where descricao=:e"),
      {{QStringLiteral("e"), Empresa}});
  // The description must name exactly one row. With none, or with two companies of the same
  // description, Achou stays false and the issuer stays empty.
  if (l.size() != 1) return r;
  const QVariantMap& e = l.first();
  // The column names asked for here must be in lower case, as LinhasMDFe stores them, whatever
  // case the select uses.
  auto s = [&e](const char* c) { return e.value(QLatin1String(c)).toString().trimmed(); };
  r.Achou = true;
  mdfe::Emitente& x = r.Emitente;
  x.CNPJ = kvfiscal::SomenteDigitos(s("cnpj"));
  r.InscricaoMunicipal = kvfiscal::SomenteDigitos(s("inscricaomunicipal"));
  // An exempt registration is kept as written, since taking only its digits would leave it empty.
  x.IE = MaiusculoSemAspas(s("inscricaoestadual")).contains(QStringLiteral("ISENTO"))
             ? s("inscricaoestadual")
             : kvfiscal::SomenteDigitos(s("inscricaoestadual"));
  x.xNome = s("razaosocial");
  x.xFant = s("fantasia");
  x.fone = s("faxestado");
  // As a number the postal code loses its leading zeros: "01234-567" becomes 1234567.
  x.CEP = kvfiscal::SomenteDigitos(s("cep")).toInt();
  x.xLgr = s("endereco");
  x.nro = s("numero");
  x.xCpl = s("complemento");
  x.xBairro = s("bairro");
  x.UF = s("siglaestado").toUpper();
  x.xMun = s("cidade");
  // The lookup needs the state and the city already set above. A city without a code gives 0.
  x.cMun = CodigoMunicipio(Conexao, x.UF, x.xMun).toInt();
  return r;
}

QDate ConfiguraComponenteMDFe(mdfe::TKvMDFe& comp, const ConfiguracaoEmpresaMDFe& c, const QString& Uf,
                              const QString& PastaPrograma, TZConnection* Conexao, const QString& Empresa) {
  mdfe::ConfiguracaoMDFe& k = comp.Config;
  // Positions become the component's codes: Ambiente 0 is 1 (production) and 1 is 2
  // (homologation). FormaEmissao shifts the same way.
  k.Ambiente = c.Ambiente + 1;
  k.FormaEmissao = c.FormaEmissao + 1;
  k.UF = Uf;
  k.PastaSchemas = c.PathSchemas.trimmed();
  k.Salvar = true;
  k.Tentativas = 5;
  k.IntervaloTentativasMs = 1000;
  k.Visualizar = c.Visualizar;
  // The month is fixed when the component is configured: in March 2031 the folder ends in
  // "203103", and a component kept into April goes on using it until it is configured again.
  k.PastaSalvar = QDir(PastaPrograma)
                      .filePath(QStringLiteral("mdfe/MDFe/") + QDate::currentDate().toString(QStringLiteral("yyyyMM")));
  comp.SSL.ProxyHost = c.ProxyHost;
  comp.SSL.ProxyPort = c.ProxyPorta;
  comp.SSL.ProxyUser = c.ProxyUsuario;
  comp.SSL.ProxyPass = c.ProxySenha;
  return CarregaCertificadoEmpresa(comp.SSL, c.NumSerie, Conexao, Empresa);
}

QDate CarregaCertificadoEmpresa(TDFeSSL& SSL, const QString& NumSerie, TZConnection* Conexao, const QString& Empresa) {
  // The company's A1 certificate as the NF-e takes it (PFX kept in the row or on disk).
  SSL.DadosPFX.clear();
  SSL.ArquivoPFX.clear();
  SSL.NumeroSerie = NumSerie;
  const QString recno = certificado::RecnoEmpresa(Conexao, Empresa);
  if (!recno.isEmpty()) {
    const certificado::LinhaCertificado l = certificado::LeLinha(Conexao, recno);
    if (l.Existe) {
      // The PFX kept in the row wins; the path on disk is used only when the row holds no bytes.
      if (!l.Arquivo.isEmpty()) SSL.DadosPFX = l.Arquivo;
      else SSL.ArquivoPFX = l.Caminho;
      SSL.setSenha(l.Senha);
    }
  }
  // The unloading comes after the new source is set and before the expiry is read, so that the
  // date belongs to this company's certificate and not to one loaded earlier.
  SSL.DescarregarCertificado();
  // Without any PFX the answer is an invalid date, and the certificate is not opened at all.
  if (SSL.DadosPFX.isEmpty() && SSL.ArquivoPFX.isEmpty()) return {};
  const QDateTime venc = SSL.CertDataVenc();
  return venc.isValid() ? venc.date() : QDate();
}

QString AjudaCertificadoMDFe() {
  return QStringLiteral(", aconteceu um erro inesperado:\r\n"
                        "1 - Certifique que o seu certificado está instalado, caso esteje entre em contato com um técnico "
                        "em INFORMÁTICA ou o fornecedor do mesmo. \r\n"
                        "2 - Caso o certificado seja tipo A3, verifique se o driver esta adequadamente instalado ou entre "
                        "em contato com um técnico em INFORMÁTICA ou o fornecedor do certificado.\r\n"
                        "3 - Certifique a existência das dll capicom.dll, msxml5.dll e msxml5r.dll na respectiva pasta "
                        "System32 ou SysWOW64 dependendo do seu Windows e seus registros. \r\n"
                        "4 - Faça um teste no site da Receita Federal para verificar a integridade de seu certificado: ") +
         EnderecoEcac();
}

QString AvisoVencimentoMDFe(const QDate& Validade, const QDate& Hoje) {
  // The limit is strict: on 1 March the date compared is 11 March, so a certificate valid to 10
  // March gives the warning and one valid to 11 March does not. One already expired gives it too.
  if (!Validade.isValid() || !(Hoje.addDays(10) > Validade)) return {};
  return QStringLiteral(
             ", Verifique o vencimento do certificado selecionado! Em breve ele irá vencer, validade para a "
             "data ") +
         Validade.toString(QStringLiteral("dd/MM/yy")) + u'.';
}

bool MesmaEmpresaMDFe(const QString& A, const QString& B) { return MaiusculoSemAspas(A) == MaiusculoSemAspas(B); }

}  // namespace mdfetela
