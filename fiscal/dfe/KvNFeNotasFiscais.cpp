#include "fiscal/dfe/KvNFeNotasFiscais.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <vector>

#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/dfeConsts.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeLeitor.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvXmlAtributos.h"
#include "platform/KvXmlSchema.h"

namespace {
QString comDeclaracao(const QString& xml) {
  const QString ini = xml.left(50).toLower();
  const qsizetype p = ini.indexOf(QStringLiteral("encoding"));
  if (p >= 0 && ini.indexOf(QStringLiteral("utf-8"), p) > p) return xml;
  QString t = xml;
  if (t.startsWith(QStringLiteral("<?xml"))) t = t.mid(t.indexOf(QStringLiteral("?>")) + 2);
  return DeclaracaoXmlUTF8() + t;
}
}  // namespace

NotaFiscal::NotaFiscal(TNotasFiscais* lista) : lista_(lista), escritor_(&NFe), leitor_(&NFe) {}

TKvNFe* NotaFiscal::componente() const { return lista_->Componente(); }
TConfiguracoesNFe* NotaFiscal::configuracoes() const { return componente()->Configuracoes(); }

void NotaFiscal::SetXMLOriginal(const QString& xml) {
  xmlOriginal_ = xml.isEmpty() ? QString() : comDeclaracao(xml);
  xmlAssinado_ = XmlEstaAssinado(xmlOriginal_) ? xmlOriginal_ : QString();
}

QString NotaFiscal::XMLAssinado() {
  if (xmlAssinado_.isEmpty()) Assinar();
  return xmlAssinado_;
}

QString NotaFiscal::NumID() const { return kvfiscal::SomenteDigitos(NFe.infNFe.Id); }

bool NotaFiscal::Processada() const { return TKvNFe::CstatProcessado(NFe.procNFe.cStat); }

QString NotaFiscal::GerarXML() {
  const QString idAnterior = NFe.infNFe.Id;
  TConfiguracoesNFe* c = configuracoes();
  escritor_.Gerador.Opcoes.FormatoAlerta = c->Geral()->FormatoAlerta();
  escritor_.Gerador.Opcoes.RetirarAcentos = c->Geral()->RetirarAcentos;
  escritor_.Gerador.Opcoes.RetirarEspacos = c->Geral()->RetirarEspacos;
  escritor_.Gerador.Opcoes.IdentarXML = c->Geral()->IdentarXML;
  escritor_.Opcoes.NormatizarMunicipios = c->Arquivos()->NormatizarMunicipios;
  escritor_.Opcoes.PathArquivoMunicipios = c->Arquivos()->PathArquivoMunicipios;
  escritor_.Opcoes.CamposFatObrigatorios = c->Geral()->CamposFatObrigatorios;
  escritor_.Opcoes.ForcarGerarTagRejeicao938 = c->Geral()->ForcarGerarTagRejeicao938;
  escritor_.Opcoes.GerarTXTSimultaneamente = false;
  TimeZoneConf().Assign(c->WebServices()->TimeZoneConf);
  escritor_.IdCSRT = c->RespTec()->IdCSRT;
  escritor_.CSRT = c->RespTec()->CSRT;
  escritor_.Gerador.ListaDeAlertas.clear();
  escritor_.GerarXml();
  SetXMLOriginal(escritor_.Gerador.ArquivoFormatoXML);
  if (!NomeArq.isEmpty() && idAnterior != NFe.infNFe.Id)
    NomeArq = QFileInfo(NomeArq).path() + u'/' + CalcularNomeArquivo();
  Alertas = escritor_.Gerador.ListaDeAlertas.join(QStringLiteral("\r\n"));
  return xmlOriginal_;
}

void NotaFiscal::Assinar() {
  TKvNFe* comp = componente();
  if (!comp->TemAntesDeAssinar()) {
    const QString doc = kvfiscal::SomenteDigitos(NFe.emit.CNPJCPF);
    const QString cert = kvfiscal::SomenteDigitos(comp->SSL()->CertCNPJ());
    if (doc.size() == 14 && cert.size() == 14) {
      if (!ValidarCNPJ(doc)) throw EKvNFeException(QStringLiteral("Erro CNPJ Documento: CNPJ inválido [") + doc + u']');
      if (doc.left(8) != cert.left(8))
        throw EKvNFeException(QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
    }
  }
  GerarXML();
  const QString assinado =
      QString::fromUtf8(comp->SSL()->Assinar(xmlOriginal_.toUtf8(), QStringLiteral("NFe"), QStringLiteral("infNFe")));
  SetXMLOriginal(assinado);
  xmlAssinado_ = xmlOriginal_;
  NFe.Signature.URI = kvfiscal::TextoEntre(assinado, QStringLiteral("<Reference URI=\""), QStringLiteral("\""));
  NFe.Signature.DigestValue = kvfiscal::ConteudoElemento(assinado, QStringLiteral("DigestValue"));
  NFe.Signature.SignatureValue = kvfiscal::ConteudoElemento(assinado, QStringLiteral("SignatureValue"));
  NFe.Signature.X509Certificate = kvfiscal::ConteudoElemento(assinado, QStringLiteral("X509Certificate"));
  if (NFe.ide.mod == 65) {
    const QString destinatario = !NFe.dest.CNPJCPF.trimmed().isEmpty() ? NFe.dest.CNPJCPF : NFe.dest.idEstrangeiro;
    const double versao = NFe.infNFe.GetVersao();
    NFe.infNFeSupl.qrCode =
        comp->GetURLQRCode(NFe.ide.cUF, NFe.ide.tpAmb, NumID(), destinatario.trimmed(), DeTDateTime(NFe.ide.dhEmi),
                           double(NFe.total.ICMSTot.vNF), double(NFe.total.ICMSTot.vICMS), NFe.Signature.DigestValue, versao);
    if (versao >= 4.0 - 0.00001) NFe.infNFeSupl.urlChave = comp->GetURLConsultaNFCe(NFe.ide.cUF, NFe.ide.tpAmb, versao);
    GerarXML();
  }
  TArquivosConfNFe* a = configuracoes()->Arquivos();
  if (a->Salvar && !a->SalvarApenasNFeProcessadas)
    comp->GravarArquivo(NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq, xmlAssinado_, QString(), true);
}

void NotaFiscal::Validar() {
  const QString xml = !xmlAssinado_.isEmpty() ? xmlAssinado_ : xmlOriginal_;
  TKvNFe* comp = componente();
  const double versao = NFe.infNFe.GetVersao();
  const TdfeVersaoDF v = versao >= 4.0 - 0.00001   ? ve400
                         : versao >= 3.1 - 0.00001 ? ve310
                         : versao >= 3.0 - 0.00001 ? ve300
                                                   : ve200;
  const TdfeLayOut servico =
      TKvNFe::UsaAutorizacao(v, NFe.ide.mod == 65 ? moNFCe : moNFe, NFe.ide.cUF) ? loNfeAutorizacao : loNfeRecepcao;
  const QString xsd = comp->ArquivoSchemaServico(servico, versao);
  const QString nfe = ObterDFeXML(xml, QStringLiteral("NFe"), NFeNamespaceURI());
  QString erro;
  bool ok = false;
  if (nfe.isEmpty()) {
    erro = QStringLiteral("NFe não encontrada no XML");
  } else {
    if (xsd.isEmpty()) throw EKvNFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFile::exists(xsd))
      throw EKvNFeException(QStringLiteral("Arquivo \r\n") + xsd + QStringLiteral("\r\nNão encontrado"));
    ok = comp->SSL()->Validar(nfe.toUtf8(), xsd, erro);
  }
  if (ok) return;
  ErroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") + QString::number(NFe.ide.nNF) +
                  QStringLiteral("\r\n") + Alertas;
  ErroValidacaoCompleto = ErroValidacao + QStringLiteral("\r\n") + erro;
  throw EKvNFeException(configuracoes()->Geral()->ExibirErroSchema ? ErroValidacaoCompleto : ErroValidacao);
}

void NotaFiscal::lerElemento(const QString& elemento) {
  // The protocol's time is read in the zone the note's date-times are written in.
  TimeZoneConf().Assign(configuracoes()->WebServices()->TimeZoneConf);
  SetXMLOriginal(elemento);
  leitor_.Leitor.Arquivo = elemento;
  leitor_.LerXml();
}

bool NotaFiscal::GravarXML(const QString& nomeArquivo, const QString& pasta) {
  if (xmlOriginal_.isEmpty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pasta);
  return componente()->GravarArquivo(NomeArq, xmlOriginal_, QString(), true);
}

void NotaFiscal::Imprimir() {
  TKvNFe* comp = componente();
  if (!comp->DANFE)
    throw EKvNFeException(QStringLiteral("Componente DA") + ModeloDFToPrefixo(NFe.ide.mod == 65 ? moNFCe : moNFe) +
                          QStringLiteral(" não associado."));
  comp->DANFE->ImprimirDANFE(&NFe);
}

QString NotaFiscal::CalcularNomeArquivo() const {
  const QString id = NumID();
  if (id.isEmpty()) throw EKvNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
  return id + QStringLiteral("-nfe.xml");
}

QString NotaFiscal::CalcularPathArquivo() {
  TArquivosConfNFe* a = configuracoes()->Arquivos();
  const QDateTime data = a->EmissaoPathNFe ? DeTDateTime(NFe.ide.dhEmi) : QDateTime::currentDateTime();
  QString p = a->MontarPathNFe(data, NFe.emit.CNPJCPF, NFe.emit.IE, NFe.ide.mod);
  if (!p.endsWith(u'/')) p += u'/';
  return p;
}

QString NotaFiscal::CalcularNomeArquivoCompleto(const QString& nome, const QString& pasta) {
  const QString n = nome.isEmpty() ? CalcularNomeArquivo() : nome;
  if (n.contains(u'/') || n.contains(u'\\')) return n;
  QString p = pasta.isEmpty() ? CalcularPathArquivo() : pasta;
  if (!p.endsWith(u'/')) p += u'/';
  return p + n;
}

// ---- the list -------------------------------------------------------------------------

TNotasFiscais::TNotasFiscais(TKvNFe* owner) : owner_(owner) {}

NotaFiscal* TNotasFiscais::Add() {
  auto* n = new NotaFiscal(this);
  TKvObjectList<NotaFiscal>::Add(n);
  TConfiguracoesNFe* c = owner_->Configuracoes();
  TNFe& m = n->NFe;
  m.ide.mod = c->Geral()->ModeloDFCodigo();
  m.infNFe.versao = VersaoDFToDbl(c->Geral()->VersaoDF);
  m.ide.tpNF = tnfSaida;
  m.ide.indPag = ipVista;
  m.ide.verProc = QStringLiteral("KvNFe");
  m.ide.tpAmb = c->WebServices()->Ambiente;
  m.ide.tpEmis = c->Geral()->FormaEmissao;
  if (owner_->DANFE) m.ide.tpImp = owner_->DANFE->TipoDANFE();
  m.emit.enderEmit.xPais = QStringLiteral("BRASIL");
  m.emit.enderEmit.cPais = 1058;
  m.emit.enderEmit.nro = QStringLiteral("SEM NUMERO");
  m.dest.enderDest.xPais = QStringLiteral("BRASIL");
  m.dest.enderDest.cPais = 1058;
  return n;
}

void TNotasFiscais::GerarNFe() {
  for (int i = 0; i < Count(); ++i) Items(i)->GerarXML();
}
void TNotasFiscais::Assinar() {
  for (int i = 0; i < Count(); ++i) Items(i)->Assinar();
}
void TNotasFiscais::Validar() {
  for (int i = 0; i < Count(); ++i) Items(i)->Validar();
}

bool TNotasFiscais::ValidarRegrasdeNegocios(QString& erros) {
  erros.clear();
  bool ok = true;
  for (int i = 0; i < Count(); ++i)
    if (!Items(i)->ValidarRegrasdeNegocios()) {
      erros += Items(i)->ErroRegrasdeNegocios + QStringLiteral("\r\n");
      ok = false;
    }
  return ok;
}

void TNotasFiscais::Imprimir() {
  if (!owner_->DANFE) throw EKvNFeException(QStringLiteral("Componente DANFE não associado."));
  owner_->DANFE->ImprimirDANFE(nullptr);
}

bool TNotasFiscais::GravarXML(const QString& caminhoArquivo) {
  const QFileInfo fi(caminhoArquivo);
  const QString nome = caminhoArquivo.isEmpty() || caminhoArquivo.endsWith(u'/') ? QString() : fi.fileName();
  // A bare file name has no folder part: each note's default folder is used.
  const bool temPasta = caminhoArquivo.contains(u'/') || caminhoArquivo.contains(u'\\');
  const QString pasta = !temPasta ? QString() : caminhoArquivo.endsWith(u'/') ? caminhoArquivo : fi.path();
  bool ok = true;
  for (int i = 0; i < Count() && ok; ++i) ok = Items(i)->GravarXML(nome, pasta);
  return ok;
}

namespace {
QString recusaDeNota(const QString& motivo) { return QStringLiteral("XML da NF-e recusado: ") + motivo; }

// The elements that make a note or hold one, in the order of the enum below.
const std::vector<QByteArray>& formasDeNota() {
  static const std::vector<QByteArray> nomes{"NFe", "infNFe", "nfeProc", "procNFe", "protNFe"};
  return nomes;
}
enum FormaDeNota { fnNFe, fnInfNFe, fnNfeProc, fnProcNFe, fnProtNFe };

// The note of a document as the XML library reads it: the text of its root element, an
// NFe or an NF-e processed (nfeProc, or procNFe), as the bytes the parser delimits; empty
// when no element of the document has the shape of a note. Nothing in the text is
// searched or edited: what the signature signs is kept byte for byte. Raises
// EKvNFeException for a text the library refuses (or that carries a DOCTYPE), for
// markup outside the root and for any note-shaped element but the note's own.
QString notaDoDocumento(const QString& texto) {
  if (texto.trimmed().isEmpty()) return QString();
  const QByteArray bytes = texto.toUtf8();
  kv::KvXmlSchema::DocumentoDelimitado doc;
  QStringList erros;
  if (!kv::KvXmlSchema::delimitarDocumento(bytes, formasDeNota(), doc, &erros))
    throw EKvNFeException(recusaDeNota(erros.join(QStringLiteral("; "))));
  if (!doc.foraDaRaiz.empty())
    throw EKvNFeException(recusaDeNota(QStringLiteral("há %1 fora do elemento raiz (linha %2); nada fora da nota é aceito.")
                                           .arg(doc.foraDaRaiz[0].comentario
                                                    ? QStringLiteral("um comentário")
                                                    : QStringLiteral("uma instrução de processamento"))
                                           .arg(doc.foraDaRaiz[0].linha)));
  // The root, then only elements that have the shape of a note.
  const auto& e = doc.elementos;
  if (e.size() == 1 && e[0].nome < 0) return QString();

  // The first child of that form of the element; -1 when none.
  auto filho = [&e](int pai, FormaDeNota forma) {
    for (size_t i = size_t(pai) + 1; i < e.size() && e[i].de < e[size_t(pai)].ate; ++i)
      if (e[i].pai == pai && e[i].nome == forma) return int(i);
    return -1;
  };
  const bool processada = e[0].nome == fnNfeProc || e[0].nome == fnProcNFe;
  const int nfe = processada ? filho(0, fnNFe) : e[0].nome == fnNFe ? 0 : -1;
  if (nfe < 0)
    throw EKvNFeException(recusaDeNota(
        QStringLiteral("o elemento raiz <%1> não é uma NF-e (NFe) nem uma NF-e processada (nfeProc).")
            .arg(QString::fromUtf8(doc.raiz))));
  const int inf = filho(nfe, fnInfNFe);
  const int protocolo = processada ? filho(0, fnProtNFe) : -1;
  for (size_t i = 1; i < e.size(); ++i) {
    const int n = int(i);
    if (n == nfe || n == inf || n == protocolo) continue;
    throw EKvNFeException(recusaDeNota(
        QStringLiteral("há outro elemento <%1> (linha %2) além dos da nota; só uma NF-e por arquivo é aceita.")
            .arg(QString::fromLatin1(formasDeNota()[size_t(e[i].nome)]))
            .arg(e[i].linha)));
  }
  if (inf < 0) throw EKvNFeException(recusaDeNota(QStringLiteral("a NF-e não tem o grupo infNFe.")));
  return QString::fromUtf8(bytes.constData() + e[0].de, e[0].ate - e[0].de);
}

// The most notes one text may hold: a batch of the authorisation service's.
constexpr int MaximoNotasDoTexto = 50;

// The documents a text holds one after another, as concatenated files give them:
// each from its first markup to the end of its root element, with the comments
// and processing instructions that follow that root (they are its document's, and
// the reader of one document refuses them), the blanks between documents left
// out. Where a document's end cannot be found (it is not well formed, or it
// carries a DOCTYPE) the rest of the text is one last piece, which the reader of
// one document then refuses with its reason; nothing of the text is dropped.
// Past Maximo pieces the rest is not split further (the last piece holds it).
QStringList documentosDaSequenciaNFe(const QString& texto, int maximo) {
  QStringList pecas;
  qsizetype inicio = 0;
  const qsizetype n = texto.size();
  for (;;) {
    while (inicio < n && texto.at(inicio).isSpace()) ++inicio;
    if (inicio >= n) break;
    const QStringView resto = QStringView(texto).mid(inicio);
    if (pecas.size() >= maximo) {
      pecas << resto.toString();
      break;
    }
    QXmlStreamReader leitor(resto.toString());
    int nivel = 0;
    bool raizLida = false;
    qsizetype fim = -1;  // where the document's piece ends, in the rest
    while (!leitor.atEnd()) {
      const QXmlStreamReader::TokenType t = leitor.readNext();
      if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::DTD) break;
      if (t == QXmlStreamReader::StartElement) ++nivel;
      if (t == QXmlStreamReader::EndElement && --nivel == 0) raizLida = true;
      if (raizLida && (t == QXmlStreamReader::EndElement || t == QXmlStreamReader::Comment ||
                       t == QXmlStreamReader::ProcessingInstruction || t == QXmlStreamReader::EndDocument))
        fim = qsizetype(leitor.characterOffset());
    }
    if (!raizLida || fim <= 0 || fim >= resto.size()) {
      pecas << resto.toString();
      break;
    }
    pecas << resto.left(fim).toString();
    inicio += fim;
  }
  return pecas;
}

// The text of a note's file. A file in UTF-16 or UTF-32 (told by its byte order
// mark, or by the first "<" of the document) is decoded as such; any other goes
// by its declaration.
QString textoDoArquivo(const QByteArray& bytes) {
  const auto larga = QStringConverter::encodingForData(bytes, u'<');
  if (larga && *larga != QStringConverter::Utf8) {
    QStringDecoder d(*larga, QStringDecoder::Flag::Stateless);
    const QString texto = d.decode(bytes);
    if (!d.hasError()) return texto;
  }
  return KvTextoDeArquivoXML(bytes);
}
}  // namespace

void NotaFiscal::LerXML(const QString& xml) {
  const QString elemento = notaDoDocumento(xml);
  if (elemento.isEmpty()) throw EKvNFeException(recusaDeNota(QStringLiteral("o documento não traz uma NF-e.")));
  lerElemento(elemento);
}

bool TNotasFiscais::LoadFromFile(const QString& arquivo, bool gerar) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw EKvErro(QStringLiteral("Arquivo não encontrado: ") + arquivo);
  const int antes = Count();
  const bool ok = LoadFromString(textoDoArquivo(f.readAll()), gerar);
  if (ok)
    for (int i = antes; i < Count(); ++i) Items(i)->NomeArq = arquivo;
  return ok;
}

bool TNotasFiscais::LoadFromStream(QIODevice& origem, bool gerar) {
  origem.seek(0);
  return LoadFromString(QString::fromUtf8(origem.readAll()), gerar);
}

bool TNotasFiscais::LoadFromString(const QString& texto, bool gerar) {
  // The parser that splits the text into documents checks each attribute of an
  // element against the ones before: a text with attributes by the thousand is
  // refused before it reads a byte of it.
  if (const QString excesso = kv::ExcessoDeAtributosXml(QStringView(texto)); !excesso.isEmpty())
    throw EKvNFeException(recusaDeNota(excesso));
  // Every document of the text is checked before any note is added: a text with
  // one document that is no note adds nothing; of several, each must be a note.
  const QStringList documentos = documentosDaSequenciaNFe(texto, MaximoNotasDoTexto);
  if (documentos.size() > MaximoNotasDoTexto)
    throw EKvNFeException(recusaDeNota(
        QStringLiteral("o texto traz mais de %1 documentos; no máximo %1 NF-e são lidas de uma vez.").arg(MaximoNotasDoTexto)));
  QStringList elementos;
  for (qsizetype i = 0; i < documentos.size(); ++i) {
    const QString elemento = notaDoDocumento(documentos[i]);
    if (elemento.isEmpty() && documentos.size() > 1)
      throw EKvNFeException(recusaDeNota(QStringLiteral("o %1º dos %2 documentos do texto não traz uma NF-e.")
                                             .arg(i + 1)
                                             .arg(documentos.size())));
    if (!elemento.isEmpty()) elementos << elemento;
  }
  std::vector<NotaFiscal*> novas;
  try {
    for (const QString& elemento : elementos) {
      NotaFiscal* n = Add();
      novas.push_back(n);
      n->lerElemento(elemento);
      if (gerar) n->GerarXML();
    }
  } catch (...) {
    for (NotaFiscal* n : novas) Remove(n);
    throw;
  }
  return Count() > 0;
}
