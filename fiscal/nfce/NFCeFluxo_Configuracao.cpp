// The NFC-e screen's settings pages: the program's INI file (sections "Geral",
// "Proxy", "danfe" and the company's) and the company's configfiscal row, saved by
// the pages' "Salvar" and read back at the component's set-up. The proxy password
// is kept protected by the installation's key; a plain value of an older file is
// still read.
#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDFeSSL.h"
#include "platform/KvIniMemoria.h"

namespace nfcetela {

namespace {

// Each call reads the file afresh into its own in-memory copy, so callers share no state. Writes
// to that copy reach the disk only through GravaArquivo.
TKvIniMemoria leIni() {
  TKvIniMemoria i;
  i.LeArquivo(ArquivoIniPrograma());
  return i;
}

}  // namespace

// Overwrites the fields of Config read here with the stored values, so edits not yet saved are
// lost. Keys missing from the file take the default given in each call. Empresa is the section
// name for the company's own keys.
void FluxoNFCe::LeConfiguracao() {
  const TKvIniMemoria i = leIni();
  ConfiguracaoNFCeTela& c = Config;
  const QString e = Empresa;
  c.Salvar = i.ReadBool(QStringLiteral("Geral"), QStringLiteral("Salvar"), false);
  c.PathSalvar =
      i.ReadString(QStringLiteral("Geral"), QStringLiteral("PathSalvar"), CaminhoPrograma(QStringLiteral("\\nfe")));
  c.ProxyHost = i.ReadString(QStringLiteral("Proxy"), QStringLiteral("Host"), QString());
  c.ProxyPorta = i.ReadString(QStringLiteral("Proxy"), QStringLiteral("Porta"), QString());
  c.ProxyUsuario = i.ReadString(QStringLiteral("Proxy"), QStringLiteral("User"), QString());
  // The same key file must be used here and in GravarConfiguracao, or a stored password could not
  // be turned back into text.
  c.ProxySenha = DesprotegeTexto(i.ReadString(QStringLiteral("Proxy"), QStringLiteral("Pass"), QString()),
                                 ArquivoChaveCredenciais());
  c.LarguraPagina = i.ReadInteger(QStringLiteral("danfe"), QStringLiteral("largurapagina"), 280);
  c.MargemDireita = i.ReadInteger(QStringLiteral("danfe"), QStringLiteral("margemdireita"), 0);
  // The left margin can be negative, and -1 is its default. LeNumerosDanfe therefore has to accept
  // values below zero for the margins.
  c.MargemEsquerda = i.ReadInteger(QStringLiteral("danfe"), QStringLiteral("margemesquerda"), -1);
  c.DescricaoResumida = i.ReadBool(e, QStringLiteral("descricaoresumidananota"), false);
  c.CamposVeiculos = i.ReadBool(e, QStringLiteral("usarcamposespecificosveiculos"), false);
  c.GerarPrevia = i.ReadBool(e, QStringLiteral("gerarprevianfe"), false);
  c.NumeroDuplicata = i.ReadBool(e, QStringLiteral("informarnumeroduplicata"), false);
  c.Visualizar = i.ReadBool(e, QStringLiteral("Visualizar"), false);
  c.ContingenciaAuto = i.ReadBool(e, QStringLiteral("contingenciaauto"), false);
  // Values edited by hand in the file are pulled into range instead of refused: a stored casasqtde
  // of -3 becomes 0, and a casasvenda of 0 becomes 2. std::clamp needs its lower bound not above
  // its upper one, so MaximoCasasDanfe must stay at 2 or more.
  c.CasasQtde = std::clamp(i.ReadInteger(e, QStringLiteral("casasqtde"), 0), 0, MaximoCasasDanfe);
  c.CasasVenda = std::clamp(i.ReadInteger(e, QStringLiteral("casasvenda"), 2), 2, MaximoCasasDanfe);
  c.EnviaNumPedido = i.ReadBool(e, QStringLiteral("envianumpedido"), false);
  // These three options live twice, in Config and in Doc. GravarConfiguracao takes them from Doc,
  // so a change made to Config alone would not be saved.
  Doc.CkDescResumida = c.DescricaoResumida;
  Doc.CkVendaVeiculos = c.CamposVeiculos;
  Doc.CknumPedido = c.EnviaNumPedido;
}

// Lays the screen's values over a fresh read of the file instead of over a copy kept since set-up,
// so keys changed elsewhere in the meantime are not put back to older values. Returns false, after
// telling the user, when the file cannot be written.
bool FluxoNFCe::GravarConfiguracao() {
  TKvIniMemoria i = leIni();
  const ConfiguracaoNFCeTela& c = Config;
  const QString e = Empresa;
  i.WriteBool(QStringLiteral("Geral"), QStringLiteral("Salvar"), true);
  i.WriteString(QStringLiteral("Geral"), QStringLiteral("PathSalvar"), c.PathSalvar);
  i.WriteString(QStringLiteral("Proxy"), QStringLiteral("Host"), c.ProxyHost);
  i.WriteString(QStringLiteral("Proxy"), QStringLiteral("Porta"), c.ProxyPorta);
  i.WriteString(QStringLiteral("Proxy"), QStringLiteral("User"), c.ProxyUsuario);
  // A blank password is stored as blank without going through the protection, so clearing the
  // field needs no key.
  i.WriteString(QStringLiteral("Proxy"), QStringLiteral("Pass"),
                c.ProxySenha.isEmpty() ? QString() : ProtegeTexto(c.ProxySenha, ArquivoChaveCredenciais()));
  i.WriteInteger(QStringLiteral("danfe"), QStringLiteral("largurapagina"), c.LarguraPagina);
  i.WriteInteger(QStringLiteral("danfe"), QStringLiteral("margemdireita"), c.MargemDireita);
  i.WriteInteger(QStringLiteral("danfe"), QStringLiteral("margemesquerda"), c.MargemEsquerda);
  // Without a company there is no section name for these keys, so just the general, proxy and
  // danfe sections are written.
  if (!e.isEmpty()) {
    i.WriteString(e, QStringLiteral("versaoschemas"), QStringLiteral("4.00"));
    i.WriteBool(e, QStringLiteral("descricaoresumidananota"), Doc.CkDescResumida);
    i.WriteBool(e, QStringLiteral("usarcamposespecificosveiculos"), Doc.CkVendaVeiculos);
    i.WriteBool(e, QStringLiteral("gerarprevianfe"), c.GerarPrevia);
    i.WriteBool(e, QStringLiteral("informarnumeroduplicata"), c.NumeroDuplicata);
    // The issuer's data goes out as the screen holds it at this moment. LeConfiguracao reads none
    // of these keys back; ConfiguraComponente refills the fields through leEmitente.
    const std::pair<const char*, QString> emitente[] = {{"CNPJ", Doc.edtEmitCNPJ},
                                                        {"IE", Doc.edtEmitIE},
                                                        {"RazaoSocial", Doc.edtEmitRazao},
                                                        {"Fantasia", Doc.edtEmitFantasia},
                                                        {"Fone", Doc.edtEmitFone},
                                                        {"CEP", Doc.edtEmitCEP},
                                                        {"Logradouro", Doc.edtEmitLogradouro},
                                                        {"Numero", Doc.edtEmitNumero},
                                                        {"Complemento", Doc.edtEmitComp},
                                                        {"Bairro", Doc.edtEmitBairro},
                                                        {"CodCidade", Doc.edtEmitCodCidade},
                                                        {"Cidade", Doc.edtEmitCidade},
                                                        {"UF", Doc.edtEmitUF}};
    for (const auto& [chave, valor] : emitente) i.WriteString(e, QLatin1String(chave), valor);
    i.WriteBool(e, QStringLiteral("Visualizar"), c.Visualizar);
    i.WriteBool(e, QStringLiteral("contingenciaauto"), c.ContingenciaAuto);
    i.WriteInteger(e, QStringLiteral("casasqtde"), c.CasasQtde);
    i.WriteInteger(e, QStringLiteral("casasvenda"), c.CasasVenda);
    i.WriteBool(e, QStringLiteral("envianumpedido"), Doc.CknumPedido);
  }
  // Only the keys above change: the server line, the port and whatever else the
  // file holds stay as they are, and a failed write leaves the old file.
  QString erro;
  if (i.GravaArquivo(ArquivoIniPrograma(), &erro)) return true;
  Mensagem(
      QStringLiteral("Não foi possível gravar a configuração em ") + ArquivoIniPrograma() + QStringLiteral(": ") + erro,
      QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  return false;
}

// Checks the five typed texts together and touches Config only once they have all passed, so a
// refusal leaves the earlier numbers whole. The accepted values are in memory only: SalvarConfig
// has to follow before ConfiguraComponente runs, because that reloads Config from the file.
bool FluxoNFCe::LeNumerosDanfe(const NumerosDanfe& d) {
  CampoRecusado.clear();
  LimitesNumero largura, margem;
  // Zero decimal places makes the width and both margins whole numbers, which is why the int
  // conversions below lose nothing.
  largura.Casas = margem.Casas = 0;
  largura.Maximo = 2000;
  margem.Maximo = 100;
  margem.Negativo = true;
  std::vector<double> v;
  QString recusa;
  if (!LeNumerosDaPagina({{d.LarguraPagina, "edtLarguraPagina", "Largura da bobina", largura},
                          {d.MargemDireita, "edtMargemDireita", "Margem direita", margem},
                          {d.MargemEsquerda, "edtMargemEsquerda", "Margem esquerda", margem},
                          {d.CasasQtde, "edtCasasQtde", "Casas decimais da quantidade", LimitesCasasDanfe()},
                          {d.CasasVenda, "edtCasasVenda", "Casas decimais do valor", LimitesCasasDanfe()}},
                         Apelido(), &v, &CampoRecusado, &recusa)) {
    Mensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return false;
  }
  // The results are taken by position, in the order of the list above. A field inserted in the
  // middle of that list shifts every index after it.
  Config.LarguraPagina = int(v[0]);
  Config.MargemDireita = int(v[1]);
  Config.MargemEsquerda = int(v[2]);
  // The same floors as in LeConfiguracao, so the number held now equals the one read back after
  // saving. For the sale value, a 0 that got this far would become 2.
  Config.CasasQtde = std::max(0, int(v[3]));
  Config.CasasVenda = std::max(2, int(v[4]));
  return true;
}

// Saves first and then sets the component up from what was stored. The returned value reflects the
// INI write alone, or false when the emission form is refused.
bool FluxoNFCe::SalvarConfig() {
  const int tipo = ctx_->ConfigNFCe.FormaEmissao;
  // Form 0 is normal and 8 is offline. With another form the stored one is put back to 0 and the
  // method leaves before anything of the pages is written.
  if (tipo != 0 && tipo != 8) {
    Mensagem(Apelido() + QStringLiteral(", as opções para uso disponibilizada pelo sistema é NORMAL ou OFF-Line!"),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    ctx_->GravaConfigFiscalNFCe(ctx_->ConfigNFCe.RecnoEmpresa, QStringLiteral("nfceformaemissao"), QStringLiteral("0"));
    return false;
  }
  GravaTransporte();
  LeTransporte();
  // The result is kept because the set-up below runs even after a failed write. Config is then
  // read again from the old file, so the screen returns to the values really stored.
  const bool gravou = GravarConfiguracao();
  ConfiguraComponente();
  return gravou;
}

// LeConfiguracao must come before the copies to the DANFE and the web services, which would
// otherwise receive the previous values of Config.
void FluxoNFCe::ConfiguraComponente() {
  // The issuer's fields from the company's register first: a note is built from
  // them, so the screen shows what will be sent even before a sale is loaded.
  leEmitente();
  LeConfiguracao();
  TKvNFeDANFCe& danfe = ctx_->DanfeNFCe();
  danfe.LarguraBobina = Config.LarguraPagina;
  danfe.MargemDireita = Config.MargemDireita;
  danfe.MargemEsquerda = Config.MargemEsquerda;
  danfe.CasasQtde = Config.CasasQtde;
  danfe.CasasVenda = Config.CasasVenda;
  ctx_->KvNFCe().Configuracoes()->WebServices()->Visualizar = Config.Visualizar;

  leCertificado(true);
}

// Builds a fingerprint of the company's certificate: its recno, a hash of the stored file and a
// hash of the path, serial, password and library settings. The server does the hashing, so neither
// file nor password travels just to detect a change. The left join still gives a mark for a
// company without a configfiscal row. No company, no match or a failed query gives an empty text.
QString FluxoNFCe::marcaCertificado() const {
  if (Empresa.isEmpty()) return QString();
  TZQuery q(rede_);
  if (!AbreConsultaParametros(
          &q, rede_,
          QStringLiteral("select concat_ws('|',e.recno,md5(ifnull(c.arquivo,'')),md5(concat_ws('|',c.caminho,c.serial,"
                         "c.senha,c.SSLLib,c.CryptLib,c.HttpLib,c.XmlSignLib,c.SSLType))) from empresa e left join "
                         "configfiscal c on c.id_empresa=e.recno where e.descricao=:empresa order by c.recno limit 1"),
          {{QStringLiteral("empresa"), Empresa}}))
    return QString();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

// Loads the company's certificate and leaves in DadosCertificado its description, the error text
// if reading its data throws, or nothing when there is no valid expiry date. Avisa permits the
// expiry warning, which silent mode still suppresses.
void FluxoNFCe::leCertificado(bool Avisa) {
  DadosCertificado.clear();
  // The mark is taken before loading. If another workstation changes the certificate in between,
  // the stored mark is the older one and the next AtualizaCertificado loads again; taken
  // afterwards, it could hide that change.
  certificadoLido_ = marcaCertificado();
  if (Empresa.isEmpty()) return;
  ctx_->CarregaCertificado(
      kvschema::Valor(rede_, QStringLiteral("select recno from empresa where descricao=") + EntreAspas(Empresa)));
  try {
    TDFeSSL* ssl = ctx_->KvNFCe().SSL();
    const QDate validade = ssl->CertDataVenc().date();
    if (!validade.isValid()) return;
    DadosCertificado =
        TextoCertificado(ssl->CertRazaoSocial(), ssl->CertNumeroSerie(), ssl->CertIssuerName(), validade);
    if (Avisa && !Silencioso() && CertificadoVencendo(validade, QDate::currentDate()))
      Mensagem(AvisoVencimentoCertificado(Apelido(), validade), QStringLiteral("Atenção"), QStringLiteral("OK"));
  } catch (const std::exception& e) {
    // The failure is shown where the certificate's data would be and goes no further, so the
    // set-up of the screen still completes.
    DadosCertificado = QString::fromUtf8(e.what());
  }
}

// Costs one query when nothing changed, and returns true only after a reload. With no company both
// marks are empty and nothing is loaded.
bool FluxoNFCe::AtualizaCertificado() {
  if (marcaCertificado() == certificadoLido_) return false;
  // The certificate window told the user of a near end already.
  leCertificado(false);
  return true;
}

}  // namespace nfcetela
