#include "fiscal/dfe/KvNFe.h"

#include <QCryptographicHash>

#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"

namespace {
const char* const kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

}  // namespace

TKvNFe::TKvNFe() = default;
TKvNFe::~TKvNFe() = default;

std::unique_ptr<TConfiguracoes> TKvNFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoesNFe>(this); }

void TKvNFe::SetStatus(int s) {
  if (s == status_) return;
  status_ = s;
  if (OnStatusChange) OnStatusChange();
}

QString TKvNFe::NomeSchemaServico(const QString& servico) {
  bool ok = false;
  const TdfeLayOut l = ServicoToLayOut(ok, servico);
  if (!ok) return {};
  return SchemaNFeToStr(LayOutToSchema(l));
}

QString TKvNFe::NomeModeloDFe() { return ModeloDFToPrefixo(Configuracoes()->Geral()->ModeloDF()); }
QString TKvNFe::NameSpaceDFe() { return QString::fromLatin1(kNamespaceNFe); }

void TKvNFe::EnviarEmail(const QString& para, const QString& assunto, const QStringList& mensagem, const QStringList& cc,
                         const QStringList& anexos, const QByteArray* streamNFe, const QString& nomeStream,
                         const QStringList& replyTo) {
  SetStatus(9);
  try {
    TKvDFe::EnviarEmail(para, assunto, mensagem, cc, anexos, streamNFe, nomeStream, replyTo);
  } catch (...) {
    SetStatus(0);
    throw;
  }
  SetStatus(0);
}

bool TKvNFe::CstatConfirmada(int c) { return c == 100 || c == 110 || c == 150 || c == 301 || c == 302 || c == 303; }
bool TKvNFe::CstatCancelada(int c) { return c == 101 || c == 135 || c == 151 || c == 155; }

bool TKvNFe::UsaAutorizacao(TdfeVersaoDF versao, TdfeModeloDF modelo, int cUF) {
  if (versao < ve310) return false;
  return !(versao == ve310 && modelo == moNFCe && cUF == 13);
}

TdfeVersaoQrCode TKvNFe::VersaoQRCodeEfetiva(double versaoNFe) {
  if (versaoNFe < 4.0 - 0.00001) return veqr000;
  const TdfeVersaoQrCode v = Configuracoes()->Geral()->VersaoQRCode;
  return v < veqr100 ? veqr100 : v;
}

QString TKvNFe::GetURLConsultaNFCe(int cUF, TdfeTipoAmbiente ambiente, double versaoNFe) {
  return LerURLServico(QStringLiteral("NFCe"), CUFtoUF(cUF), ambiente, QStringLiteral("URL-ConsultaNFCe"),
                       VersaoQrCodeToDbl(VersaoQRCodeEfetiva(versaoNFe)));
}

QString TKvNFe::GetURLQRCode(int cUF, TdfeTipoAmbiente ambiente, const QString& chave, const QString& destinatario,
                             const QDateTime& dhEmi, double vNF, double vICMS, const QString& digestValue,
                             double versaoNFe) {
  const TdfeVersaoQrCode q = VersaoQRCodeEfetiva(versaoNFe);
  const QString uf = CUFtoUF(cUF);
  const QString base = LerURLServico(QStringLiteral("NFCe"), uf, ambiente, QStringLiteral("URL-QRCode"), VersaoQrCodeToDbl(q));
  const QString chaveDig = kvfiscal::SomenteDigitos(chave);
  const QString dest = destinatario.trimmed();
  const QString dh = DateTimeTodh(ParaTDateTime(dhEmi)) + GetUTC(uf, ParaTDateTime(dhEmi));
  QString dhHex = QString::fromLatin1(dh.toUtf8().toHex().toUpper());
  QString digestHex = QString::fromLatin1(digestValue.toUtf8().toHex().toUpper());
  if (cUF == 35 || cUF == 41 || cUF == 50) {
    dhHex = dhHex.toLower();
    digestHex = digestHex.toLower();
  }
  bool ok = false;
  const qint64 idNum = Configuracoes()->Geral()->IdCSC().toLongLong(&ok);
  const qint64 id = ok ? idNum : 0;
  const QString idToken = q == veqr200 ? QString::number(id) : QStringLiteral("%1").arg(id, 6, 10, QChar(u'0'));
  QString token = Configuracoes()->Geral()->CSC();
  if (token.isEmpty()) {
    // No security code configured: a stand-in made of the key and the token id.
    const QString ano = QString::number(QDate::currentDate().year() / 100) + chaveDig.mid(2, 2);
    token = chaveDig.mid(6, 8) + ano + idToken.mid(2, 4);
  }
  const QString amb = TpAmbToStr(ambiente);
  auto doisDec = [](double v) { return QString::number(v, 'f', 2); };
  QString parametros;
  if (q == veqr200) {
    parametros = chaveDig + QStringLiteral("|2|") + amb + u'|';
    if (ExtrairTipoEmissaoChaveAcesso(chaveDig) == 9)
      parametros += dhEmi.toString(QStringLiteral("dd")) + u'|' + doisDec(vNF) + u'|' + digestHex + u'|';
  } else {
    parametros = QStringLiteral("chNFe=") + chaveDig + QStringLiteral("&nVersao=100&tpAmb=") + amb +
                 (dest.isEmpty() ? QString() : QStringLiteral("&cDest=") + dest) + QStringLiteral("&dhEmi=") + dhHex +
                 QStringLiteral("&vNF=") + doisDec(vNF) + QStringLiteral("&vICMS=") + doisDec(vICMS) +
                 QStringLiteral("&digVal=") + digestHex + QStringLiteral("&cIdToken=");
  }
  const QString hash = QString::fromLatin1(
      QCryptographicHash::hash((parametros + idToken + token).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
  if (q == veqr200) {
    QString r = base;
    if (!r.contains(QStringLiteral("?p="))) r += QStringLiteral("?p=");
    return r + parametros + idToken + u'|' + hash;
  }
  return base + (base.contains(u'?') ? u'&' : u'?') + parametros + idToken + QStringLiteral("&cHashQRCode=") + hash;
}

void TKvNFe::EnderecoServico(TdfeLayOut servico, double& versao, QString& url, QString& servicoNs, QString& soapAction) {
  TConfiguracoesNFe* c = Configuracoes();
  QString uf = c->WebServices()->UF();
  if (c->Geral()->FormaEmissao == teSVCAN)
    uf = QStringLiteral("SVC-AN");
  else if (c->Geral()->FormaEmissao == teSVCRS)
    uf = QStringLiteral("SVC-RS");
  versao = VersaoDFToDbl(c->Geral()->VersaoDF);
  LerServicoIni(NomeModeloDFe(), uf, c->WebServices()->Ambiente, LayOutToServico(servico), versao, url, servicoNs, soapAction);
}

QString TKvNFe::VersaoServico(TdfeLayOut servico) {
  TConfiguracoesNFe* c = Configuracoes();
  double v = VersaoDFToDbl(c->Geral()->VersaoDF);
  QString url, ns, acao;
  LerServicoIni(NomeModeloDFe(), c->WebServices()->UF(), c->WebServices()->Ambiente, LayOutToServico(servico), v, url, ns, acao);
  return VersaoParaTexto(v);
}

QString TKvNFe::ArquivoSchemaServico(TdfeLayOut servico, double versao) {
  const QString nome = SchemaNFeToStr(LayOutToSchema(servico));
  if (nome.isEmpty()) return {};
  return AcharArquivoSchema(nome, versao);
}

QString TKvNFe::ArquivoSchemaEvento(TSchemaNFe schema, double versao) {
  if (versao <= 0) return {};
  QString stem = SchemaEventoToStr(schema);
  if (stem == QLatin1String("e110140")) stem += NomeModeloDFe();
  return Configuracoes()->Arquivos()->PathSchemas() + stem + QStringLiteral("_v") + VersaoParaTexto(versao) +
         QStringLiteral(".xsd");
}
