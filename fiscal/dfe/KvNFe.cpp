/*
 * Carries out the operations of the note component: each one checks the loaded notes or events,
 * fills in what the matching web-service client needs and then runs that client's call. Failures
 * are mostly raised through GerarExcecao with the client's message. The settings decide the model,
 * state, environment and layout version, from which the service addresses, the schema files and
 * the QR code version follow. The note list and the clients are shared by all operations, so one
 * operation can replace what another left there.
 */
#include "fiscal/dfe/KvNFe.h"

#include <QCryptographicHash>
#include <cmath>

#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeGerador.h"
#include "platform/KvFiscalUtil.h"

namespace {
const char* const kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

}  // namespace

TKvNFe::TKvNFe() {
  notas_ = std::make_unique<TNotasFiscais>(this);
  webServices_ = std::make_unique<TWebServices>(this);
}

TKvNFe::~TKvNFe() {
  // The notes go before the clients; left to the members' own order, the reverse of their
  // declaration, the clients would go first. Both were built with a pointer to this component,
  // which is still whole here.
  notas_.reset();
  webServices_.reset();
}

// Configuracoes() in this class casts to TConfiguracoesNFe without a check, so the object made
// here must be of that type or derive from it.
std::unique_ptr<TConfiguracoes> TKvNFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoesNFe>(this); }

void TKvNFe::SetStatus(int s) {
  if (s == status_) return;
  // Stored before the callback runs, so a handler that reads Status() sees the new value. Setting
  // the same status again calls nothing.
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

void TKvNFe::EnviarEmail(const QString& para, const QString& assunto, const QStringList& mensagem,
                         const QStringList& cc, const QStringList& anexos, const QByteArray* streamNFe,
                         const QString& nomeStream, const QStringList& replyTo) {
  SetStatus(9);
  try {
    TKvDFe::EnviarEmail(para, assunto, mensagem, cc, anexos, streamNFe, nomeStream, replyTo);
  } catch (...) {
    // The status must return to 0 on failure too, or the component would go on showing 9 after the
    // exception has left.
    SetStatus(0);
    throw;
  }
  SetStatus(0);
}

// Besides the authorised statuses 100 and 150 this accepts the denied ones, 110 and 301 to 303, so
// true means that the authority has settled the note, not that the note may be used.
bool TKvNFe::CstatConfirmada(int c) { return c == 100 || c == 110 || c == 150 || c == 301 || c == 302 || c == 303; }
bool TKvNFe::CstatCancelada(int c) { return c == 101 || c == 135 || c == 151 || c == 155; }

bool TKvNFe::UsaAutorizacao(TdfeVersaoDF versao, TdfeModeloDF modelo, int cUF) {
  if (versao < ve310) return false;
  // Layout 3.10 uses the authorisation service except for the NFC-e of state 13; later layouts use
  // it without exception.
  return !(versao == ve310 && modelo == moNFCe && cUF == 13);
}

TdfeVersaoQrCode TKvNFe::VersaoQRCodeEfetiva(double versaoNFe) {
  // The small margin keeps a 4.00 that is stored slightly low as a double from being taken for an
  // older layout. From 4.00 on, a configured version below veqr100 is raised to it.
  if (versaoNFe < 4.0 - 0.00001) return veqr000;
  const TdfeVersaoQrCode v = Configuracoes()->Geral()->VersaoQRCode;
  return v < veqr100 ? veqr100 : v;
}

QString TKvNFe::GetURLConsultaNFCe(int cUF, TdfeTipoAmbiente ambiente, double versaoNFe) {
  return LerURLServico(QStringLiteral("NFCe"), CUFtoUF(cUF), ambiente, QStringLiteral("URL-ConsultaNFCe"),
                       VersaoQrCodeToDbl(VersaoQRCodeEfetiva(versaoNFe)));
}

namespace {
// The access key's year in four digits: its digits 3 and 4 in the century of the
// note's emission (the year ending in them nearest to Emissao's; today's when the
// note has none).
int anoDaChaveNFe(const QString& Chave, const QDateTime& Emissao) {
  const int aa = kvfiscal::SomenteDigitos(Chave).mid(2, 2).toInt();
  // The emission's year, or today's for a note without one; of the years ending
  // in the key's two digits, the one nearest to it.
  const int perto = Emissao.isValid() ? Emissao.date().year() : QDate::currentDate().year();
  // With an emission in 2001 and key digits 99 the first try is 2099, which is 98 years off, so it
  // becomes 1999. With 1999 and digits 01 it is 1901, which becomes 2001.
  int ano = perto / 100 * 100 + aa;
  if (ano - perto > 50) ano -= 100;
  else if (perto - ano > 50) ano += 100;
  return ano;
}
}  // namespace

QString TKvNFe::GetURLQRCode(int cUF, TdfeTipoAmbiente ambiente, const QString& chave, const QString& destinatario,
                             const QDateTime& dhEmi, double vNF, double vICMS, const QString& digestValue,
                             double versaoNFe) {
  const TdfeVersaoQrCode q = VersaoQRCodeEfetiva(versaoNFe);
  const QString uf = CUFtoUF(cUF);
  const QString base =
      LerURLServico(QStringLiteral("NFCe"), uf, ambiente, QStringLiteral("URL-QRCode"), VersaoQrCodeToDbl(q));
  const QString chaveDig = kvfiscal::SomenteDigitos(chave);
  const QString dest = destinatario.trimmed();
  const QString dh = DateTimeTodh(ParaTDateTime(dhEmi)) + GetUTC(uf, ParaTDateTime(dhEmi));
  // Date and digest are written as the hexadecimal of their text characters; the digest is not
  // decoded first, so a "+" in it becomes 2B.
  QString dhHex = QString::fromLatin1(dh.toUtf8().toHex().toUpper());
  QString digestHex = QString::fromLatin1(digestValue.toUtf8().toHex().toUpper());
  // These states take the hexadecimal in lower case. The change has to come before the parameters
  // are put together, because the hash covers their exact letters.
  if (cUF == 35 || cUF == 41 || cUF == 50) {
    dhHex = dhHex.toLower();
    digestHex = digestHex.toLower();
  }
  bool ok = false;
  // An IdCSC that is not a number counts as 0. For id 1 the token id is "1" in version 2 and
  // "000001" in the older form.
  const qint64 idNum = Configuracoes()->Geral()->IdCSC().toLongLong(&ok);
  const qint64 id = ok ? idNum : 0;
  const QString idToken = q == veqr200 ? QString::number(id) : QStringLiteral("%1").arg(id, 6, 10, QChar(u'0'));
  QString token = Configuracoes()->Geral()->CSC();
  if (token.isEmpty()) {
    // No security code configured: a stand-in made of the key and the token id,
    // with the key's year in four digits (its two, in the century of the note's
    // emission, whatever day the code is made).
    token = chaveDig.mid(6, 8) + QString::number(anoDaChaveNFe(chaveDig, dhEmi)) + idToken.mid(2, 4);
  }
  const QString amb = TpAmbToStr(ambiente);
  // The values as the note's XML writes them (rounded half away from zero on their
  // decimal digits): the authority checks the code against them.
  auto doisDec = [](double v) { return KvFormatarDecimal(v, 2); };
  QString parametros;
  if (q == veqr200) {
    parametros = chaveDig + QStringLiteral("|2|") + amb + u'|';
    // Only a key of emission type 9, offline contingency, carries the day, the total and the
    // digest; for the others the key, version and environment are enough.
    if (ExtrairTipoEmissaoChaveAcesso(chaveDig) == 9)
      parametros += dhEmi.toString(QStringLiteral("dd")) + u'|' + doisDec(vNF) + u'|' + digestHex + u'|';
  } else {
    parametros = QStringLiteral("chNFe=") + chaveDig + QStringLiteral("&nVersao=100&tpAmb=") + amb +
                 (dest.isEmpty() ? QString() : QStringLiteral("&cDest=") + dest) + QStringLiteral("&dhEmi=") + dhHex +
                 QStringLiteral("&vNF=") + doisDec(vNF) + QStringLiteral("&vICMS=") + doisDec(vICMS) +
                 QStringLiteral("&digVal=") + digestHex + QStringLiteral("&cIdToken=");
  }
  // Both forms of parametros end just where the token id follows, so the hashed text is the same
  // as the text in the address plus the security code. The code itself goes only into the hash and
  // never into the address.
  const QString hash = QString::fromLatin1(
      QCryptographicHash::hash((parametros + idToken + token).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
  if (q == veqr200) {
    QString r = base;
    // The configured address may already end in its parameter name, which must not appear twice.
    if (!r.contains(QStringLiteral("?p="))) r += QStringLiteral("?p=");
    return r + parametros + idToken + u'|' + hash;
  }
  return base + (base.contains(u'?') ? u'&' : u'?') + parametros + idToken + QStringLiteral("&cHashQRCode=") + hash;
}

void TKvNFe::EnderecoServico(TdfeLayOut servico, double& versao, QString& url, QString& servicoNs,
                             QString& soapAction) {
  TConfiguracoesNFe* c = Configuracoes();
  QString uf = c->WebServices()->UF();
  // Under SVC contingency the address comes from the virtual authoriser's entry instead of the
  // state's own.
  if (c->Geral()->FormaEmissao == teSVCAN) uf = QStringLiteral("SVC-AN");
  else if (c->Geral()->FormaEmissao == teSVCRS) uf = QStringLiteral("SVC-RS");
  versao = VersaoDFToDbl(c->Geral()->VersaoDF);
  LerServicoIni(NomeModeloDFe(), uf, c->WebServices()->Ambiente, LayOutToServico(servico), versao, url, servicoNs,
                soapAction);
}

QString TKvNFe::VersaoServico(TdfeLayOut servico) {
  TConfiguracoesNFe* c = Configuracoes();
  // The configured layout version goes into the lookup, and the text returned is made from v as it
  // stands after it.
  double v = VersaoDFToDbl(c->Geral()->VersaoDF);
  QString url, ns, acao;
  LerServicoIni(NomeModeloDFe(), c->WebServices()->UF(), c->WebServices()->Ambiente, LayOutToServico(servico), v, url,
                ns, acao);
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
  // This one event has a schema for each model, so the model's prefix becomes part of the file
  // name.
  if (stem == QLatin1String("e110140")) stem += NomeModeloDFe();
  return Configuracoes()->Arquivos()->PathSchemas() + stem + QStringLiteral("_v") + VersaoParaTexto(versao) +
         QStringLiteral(".xsd");
}

bool TKvNFe::Enviar(qint64 lote, bool imprimir, bool sincrono, bool zipado) {
  // Both clients are cleared before the checks, so a lot refused below leaves no answer of an
  // earlier one to be read as its own.
  WebServices().Recepcao->Limpar();
  WebServices().RetRecepcao->Limpar();
  TNotasFiscais& n = NotasFiscais();
  if (n.Count() == 0) GerarExcecao(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
  if (n.Count() > 50)
    GerarExcecao(
        QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
        QString::number(n.Count()));
  // Signing comes first because the note's schema requires the signature element, and validation
  // would reject an unsigned note.
  n.Assinar();
  n.Validar();
  const bool r = WebServices().Envia(QString::number(lote), sincrono, zipado);
  // Printing goes note by note and does not look at r: in a lot with mixed results, the notes that
  // were processed are still printed.
  if (imprimir && DANFE)
    for (int i = 0; i < n.Count(); ++i)
      if (n.Items(i)->Processada()) n.Items(i)->Imprimir();
  return r;
}

bool TKvNFe::Consultar(const QString& chave, bool extrairEventos) {
  TNotasFiscais& n = NotasFiscais();
  if (n.Count() == 0 && chave.isEmpty())
    GerarExcecao(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
  TNFeConsulta& c = *WebServices().Consulta;
  if (!chave.isEmpty()) {
    // Querying by key empties the note list, so notes loaded by the caller are gone afterwards.
    // Without a key, each loaded note is queried in turn and the list stays.
    n.Clear();
    c.SetNFeChave(chave);
    c.ExtrairEventos = extrairEventos;
    c.ExecutarChamada();
  } else {
    for (int i = 0; i < n.Count(); ++i) {
      c.SetNFeChave(n.Items(i)->NumID());
      c.ExtrairEventos = extrairEventos;
      c.ExecutarChamada();
    }
  }
  // True says only that the queries were made; the outcome has to be read from the client or the
  // notes.
  return true;
}

bool TKvNFe::EnviarEvento(qint64 idLote) {
  TInfEventoCollection& eventos = EventoNFe.Evento;
  if (eventos.Count() == 0) GerarExcecao(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
  if (eventos.Count() > 20)
    GerarExcecao(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
                 QString::number(eventos.Count()));
  TNFeEnvEvento& cliente = *WebServices().EnvEvento;
  cliente.idLote = idLote;
  TNotasFiscais& n = NotasFiscais();
  for (int i = 0; i < eventos.Count(); ++i) {
    TInfEvento& e = eventos.Items(i)->InfEvento;
    // The events are completed in place, so the caller's batch keeps these values after the call.
    // The environment is overwritten by the configured one, while a sequence number already given
    // is kept.
    if (e.nSeqEvento == 0) e.nSeqEvento = 1;
    e.tpAmb = Configuracoes()->WebServices()->Ambiente;
    // With no notes loaded there is nothing to complete from, and the event goes out as the caller
    // filled it.
    if (n.Count() == 0) continue;
    NotaFiscal* nota = nullptr;
    const QString chave = kvfiscal::SomenteDigitos(e.chNFe);
    if (!chave.isEmpty()) {
      for (int k = 0; k < n.Count() && !nota; ++k)
        if (n.Items(k)->NumID() == chave) nota = n.Items(k);
      // Once notes are loaded, an event's key must belong to one of them; a single unknown key
      // stops the whole batch before anything is sent.
      if (!nota) GerarExcecao(QStringLiteral("Não existe NFe com a chave [") + chave + QStringLiteral("] carregada"));
    } else {
      // An event without a key is taken to be about the first note, whose key it receives below.
      nota = n.Items(0);
    }
    if (!nota) continue;
    if (e.CNPJ.trimmed().isEmpty()) e.CNPJ = nota->NFe.emit.CNPJCPF;
    if (chave.isEmpty()) e.chNFe = nota->NumID();
    // A cancellation must name the protocol that authorised the note. It is taken from the event,
    // then from the loaded note, and only when both are blank is the authority queried, which
    // costs an extra call for that event.
    if (e.tpEvento == teCancelamento && e.detEvento.nProt.trimmed().isEmpty()) {
      e.detEvento.nProt = nota->NFe.procNFe.nProt;
      if (e.detEvento.nProt.trimmed().isEmpty()) {
        TNFeConsulta& c = *WebServices().Consulta;
        c.SetNFeChave(nota->NumID());
        if (!c.ExecutarChamada()) GerarExcecao(c.Mensagem);
        e.detEvento.nProt = c.Protocolo;
      }
    }
  }
  const bool r = cliente.ExecutarChamada();
  if (!r) GerarExcecao(cliente.Mensagem);
  return r;
}

bool TKvNFe::DistribuicaoDFe(int cUFAutor, const QString& CNPJCPF, const QString& ultNSU, const QString& NSU,
                             const QString& chave) {
  TDistribuicaoDFe& d = *WebServices().DistribuicaoDFe;
  // All five criteria are assigned on every call, empty ones included, so none is left over from
  // an earlier query on the same client.
  d.cUFAutor = cUFAutor;
  d.CNPJCPF = CNPJCPF;
  d.ultNSU = ultNSU;
  d.NSU = NSU;
  d.chNFe = chave;
  const bool r = d.ExecutarChamada();
  if (!r) GerarExcecao(d.Mensagem);
  return r;
}

QString TKvNFe::GerarChaveContingencia(const TNFe& nfe) {
  QString uf;
  if (nfe.dest.enderDest.UF == QLatin1String("EX")) uf = QStringLiteral("99");
  else uf = QString::number(nfe.ide.tpNF == tnfSaida ? nfe.dest.enderDest.cMun : nfe.emit.enderEmit.cMun).left(2);
  const QString tpEmis = TpEmisToStr(nfe.ide.tpEmis);
  const QString emissao = (tpEmis == QLatin1String("2") || tpEmis == QLatin1String("5") ||
                           tpEmis == QLatin1String("6") || tpEmis == QLatin1String("7"))
                              ? tpEmis
                              : QStringLiteral("0");
  // The document always fills 14 places: an 11-digit CPF gets three zeros in front, and a foreign
  // recipient gets zeros only.
  const QString documento = nfe.dest.enderDest.UF == QLatin1String("EX")
                                ? QStringLiteral("00000000000000")
                                : kvfiscal::PreencherEsquerda(kvfiscal::SomenteDigitos(nfe.dest.CNPJCPF), 14);
  // Rounding is needed because a product such as 1.15 * 100 can come out just under 115, and a
  // plain cast would lose a cent.
  const qint64 centavos = static_cast<qint64>(std::llround(static_cast<double>(nfe.total.ICMSTot.vNF) * 100));
  // The widths are fixed and add up to the 35 digits weighted below: state 2, emission 1, document
  // 14, total 14, the ICMS and ST marks 1 each, day 2. A mark is 1 when the tax is present and 2
  // when it is not.
  QString dados = uf.rightJustified(2, u'0') + emissao + documento +
                  QStringLiteral("%1").arg(centavos, 14, 10, QChar(u'0')) +
                  (static_cast<double>(nfe.total.ICMSTot.vICMS) != 0 ? u'1' : u'2') +
                  (static_cast<double>(nfe.total.ICMSTot.vST) != 0 ? u'1' : u'2') +
                  DeTDateTime(nfe.ide.dhEmi).toString(QStringLiteral("dd"));
  // Modulo 11 weights, running from 2 to 9 and starting over, counted from the right; there must
  // be one for each of the 35 digits.
  static const char* const pesos = "43298765432987654329876543298765432";
  int soma = 0;
  for (int i = 0; i < 35 && i < dados.size(); ++i) soma += dados[i].digitValue() * (pesos[i] - '0');
  const int resto = soma % 11;
  // The check digit is the 36th. Remainder 4 gives 7; remainders 0 and 1 give 0, since 11 and 10
  // would not fit in one digit.
  return dados + QString::number(resto < 2 ? 0 : 11 - resto);
}
