/*
 * Resolves where and in which version a fiscal service is called, finds the matching schema files
 * and saves XML text to disk. The work rests on Configuracoes(), which builds the settings at the
 * first use and copies them into ssl_. A service query runs through LerServicoIni, which loads the
 * service table once, follows its redirections and then lets the schema files adjust the version.
 * In these searches a version of zero means that none is known. Failures are raised as
 * EKvDFeException; those of saving pass through GerarExcecao, where a log handler may take them
 * over.
 */
#include "fiscal/dfe/KvDFe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/KvGravaArquivo.h"
#include <cmath>

#include "fiscal/dfe/KvDFeConfiguracoes.h"
#include "fiscal/dfe/KvNFeServicos.h"

QString RecursoServicos(const QString& nome) {
  if (nome.compare(QStringLiteral("KvNFeServicos"), Qt::CaseInsensitive) == 0) return KvNFeServicosIni();
  return {};
}

// Constructor and destructor are defined here and not in the header because conf_ is a unique_ptr
// to a type the header only forward-declares; destroying it needs the full type.
TKvDFe::TKvDFe() = default;
TKvDFe::~TKvDFe() = default;

std::unique_ptr<TConfiguracoes> TKvDFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

TConfiguracoes* TKvDFe::Configuracoes() {
  // criando_ marks a build in progress: a call that comes back here while the groups are being
  // created gets null instead of starting a second build.
  if (!conf_ && !criando_) {
    criando_ = true;
    auto c = CriarConfiguracoes();
    c->CriarGrupos();
    // conf_ is set before the copying below, so NameSpaceDFe and AposCriarConfiguracoes can call
    // Configuracoes() and get the finished groups.
    conf_ = std::move(c);
    criando_ = false;
    // The facade starts from the configuration's values; the setters keep it current.
    const TCertificadosConf* cert = conf_->Certificados();
    ssl_.URLPFX = cert->URLPFX();
    ssl_.ArquivoPFX = cert->ArquivoPFX();
    ssl_.DadosPFX = cert->DadosPFX();
    ssl_.NumeroSerie = cert->NumeroSerie();
    ssl_.setSenha(cert->Senha());
    ssl_.NameSpaceURI = NameSpaceDFe();
    const TWebServicesConf* ws = conf_->WebServices();
    ssl_.ProxyHost = ws->ProxyHost();
    ssl_.ProxyPort = ws->ProxyPort();
    ssl_.ProxyUser = ws->ProxyUser();
    ssl_.ProxyPass = ws->ProxyPass();
    ssl_.TimeOut = ws->TimeOut();
    ssl_.TimeOutPorThread = ws->TimeOutPorThread();
    ssl_.SSLType = ws->SSLType();
    ssl_.ArquivoCA = ws->ArquivoCA();
    ssl_.SSLCryptLib = conf_->Geral()->SSLCryptLib();
    ssl_.SSLHttpLib = conf_->Geral()->SSLHttpLib();
    ssl_.SSLXmlSignLib = conf_->Geral()->SSLXmlSignLib();
    AposCriarConfiguracoes();
  }
  return conf_.get();
}

// Passing false parses Params again into servicos_, but the services text itself is loaded again
// only when Params is empty.
void TKvDFe::CarregarTabelaServicos(bool somenteSeNaoCarregada) {
  if (somenteSeNaoCarregada && servicosCarregados_) return;
  TWebServicesConf* ws = Configuracoes()->WebServices();
  if (ws->Params().isEmpty()) ws->CarregarServicos();
  servicos_.SetStrings(ws->Params());
  servicosCarregados_ = true;
}

QString TKvDFe::NomeSchemaServico(const QString&) { return {}; }

// Takes the text between the first "_v" and the ".xsd" after it: in "nfe_v4.00.xsd" p is 3 and f
// is 9, so 4 characters from position 5 give "4.00". Without the extension the rest of the name is
// taken; without "_v" the result is empty.
QString TKvDFe::VersaoDoNomeSchema(const QString& arquivo) {
  const qsizetype p = arquivo.indexOf(QStringLiteral("_v"));
  if (p < 0) return {};
  const qsizetype f = arquivo.indexOf(QStringLiteral(".xsd"), p + 2, Qt::CaseInsensitive);
  return f < 0 ? arquivo.mid(p + 2) : arquivo.mid(p + 2, f - p - 2);
}

// Two decimals are fixed because the text becomes part of table keys and file names: 4 gives
// "4.00" and 3.1 gives "3.10".
QString TKvDFe::VersaoParaTexto(double versao) { return versao > 0 ? QString::number(versao, 'f', 2) : QString(); }

// Accepts comma or point as decimal sign. Text that is not a number gives 0, which the searches
// below skip as no version.
double TKvDFe::TextoParaVersao(const QString& texto) {
  bool ok = false;
  const double v = QString(texto).replace(u',', u'.').trimmed().toDouble(&ok);
  return ok ? v : 0;
}

// versao is in/out. An exact file name leaves it as it came; otherwise it becomes the version of
// the file chosen, or 0 with an empty path when nothing fits.
QString TKvDFe::AcharArquivoSchema(const QString& nomeSchema, double& versao) {
  if (nomeSchema.isEmpty()) return {};
  const QString pasta = Configuracoes()->Arquivos()->PathSchemas();
  // The cached file list belongs to one folder. It is read again when PathSchemas changes, so a
  // file added to the same folder later is not seen while the list is held.
  if (pasta != pastaCacheSchemas_) {
    cacheSchemas_.clear();
    pastaCacheSchemas_ = pasta;
  }
  if (cacheSchemas_.isEmpty()) {
    cacheSchemas_ = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
    cacheSchemas_.sort();
    if (cacheSchemas_.isEmpty())
      throw EKvDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + pasta);
  }
  const QString procurado =
      versao > 0 ? QString(nomeSchema + QStringLiteral("_v") + VersaoParaTexto(versao) + QStringLiteral(".xsd"))
                 : QString(nomeSchema + QStringLiteral(".xsd"));
  for (const QString& n : cacheSchemas_)
    if (n.compare(procurado, Qt::CaseInsensitive) == 0) return pasta + n;
  const double pedida = versao;
  versao = 0;
  QString achado;
  // No exact file: the highest version not above the requested one wins. With 3.10 and 4.00 in the
  // folder, a request for 3.50 gives 3.10. A request without version accepts only the exact name.
  if (pedida > 0) {
    const QString prefixo = nomeSchema + QStringLiteral("_v");
    for (const QString& n : cacheSchemas_) {
      if (!n.startsWith(prefixo)) continue;
      const double v = TextoParaVersao(VersaoDoNomeSchema(n));
      if (v > 0 && v <= pedida + 0.00001 && v > versao) {
        versao = v;
        achado = n;
      }
    }
  }
  return achado.isEmpty() ? QString() : pasta + achado;
}

QString TKvDFe::NomeModeloDFe() { return {}; }
QString TKvDFe::NameSpaceDFe() { return {}; }

// Looks for "SERVICE_version" keys in one section. versao returns the version found, or 0 when the
// plain key without version had to serve. A missing section gives an empty url and leaves versao
// untouched.
void TKvDFe::LerChaveServico(const QString& secao, const QString& servico, double& versao, QString& url) {
  CarregarTabelaServicos(true);
  url.clear();
  if (!servicos_.SectionExists(secao)) return;
  const QString prefixo = servico.toUpper() + u'_';
  const QString exata = prefixo + VersaoParaTexto(versao);
  double achada = 0;
  QString chave;
  if (versao > 0 && !servicos_.ReadString(secao, exata, QString()).isEmpty()) {
    achada = versao;
    chave = exata;
  } else {
    for (const QString& k : servicos_.ReadSection(secao)) {
      if (!k.toUpper().startsWith(prefixo)) continue;
      const double v = TextoParaVersao(k.mid(prefixo.size()));
      // The small margin keeps a version equal to the requested one from being lost to
      // floating-point rounding.
      if (v > 0 && v <= versao + 0.00001 && v > achada) {
        achada = v;
        chave = k;
      }
    }
  }
  versao = achada;
  url = achada > 0 ? servicos_.ReadString(secao, chave, QString()) : servicos_.ReadString(secao, servico, QString());
}

void TKvDFe::LerServicoIni(const QString& modelo, const QString& uf, TdfeTipoAmbiente ambiente, const QString& servico,
                           double& versao, QString& url, QString& servicoNs, QString& soapAction) {
  if (modelo.isEmpty()) throw EKvDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
  if (uf.isEmpty()) throw EKvDFeException(QStringLiteral("UF não pode ser vazia"));
  CarregarTabelaServicos(true);
  const QString tabela = Configuracoes()->WebServices()->NomeRecursoServicos;
  // Section names are built as model_state_environment: "NFe", "SP" and production give
  // "NFe_SP_P". Every environment other than taProducao reads the "H" section.
  QString secao = modelo + u'_' + uf + u'_' + (ambiente == taProducao ? u'P' : u'H');
  double copia = 0;
  auto le = [&] {
    // Each section starts again from the requested version. copia then carries the version found
    // for the address into the namespace lookup, and that result into the SoapAction lookup, so it
    // can only stay or go down along the chain.
    copia = versao;
    LerChaveServico(secao, servico, copia, url);
    servicoNs.clear();
    soapAction.clear();
    // "WSDL" and "SoapAction" don't hold the values themselves but name other sections, searched
    // with the same service keys.
    const QString secWsdl = servicos_.ReadString(secao, QStringLiteral("WSDL"), QString());
    if (!secWsdl.isEmpty() && servicos_.SectionExists(secWsdl)) LerChaveServico(secWsdl, servico, copia, servicoNs);
    const QString secSoap = servicos_.ReadString(secao, QStringLiteral("SoapAction"), QString());
    if (!secSoap.isEmpty() && servicos_.SectionExists(secSoap)) LerChaveServico(secSoap, servico, copia, soapAction);
  };
  le();
  QString visitadas = QStringLiteral(";");
  while (url.isEmpty()) {
    // Names are kept between semicolons so that one section name is not found inside a longer one.
    // If A redirects to B and B back to A, the third pass stops here.
    if (visitadas.contains(u';' + secao + u';'))
      throw EKvDFeException(
          QStringLiteral("Redirecionamento circular detectado: Sessão \"%1\" no arquivo \"%2\"").arg(secao, tabela));
    visitadas += secao + u';';
    if (!servicos_.SectionExists(secao))
      throw EKvDFeException(QStringLiteral("Sessão \"%1\", não encontrada no arquivo \"%2\"").arg(secao, tabela));
    const QString usar = servicos_.ReadString(secao, QStringLiteral("Usar"), QString());
    if (usar.isEmpty())
      throw EKvDFeException(
          QStringLiteral("URL para o serviço \"%1\" não encontrada na sessão \"%2\" no arquivo \"%3\"")
              .arg(servico, secao, tabela));
    secao = usar;
    le();
  }
  double achada = copia;
  const QString schema = NomeSchemaServico(servico);
  if (!schema.isEmpty()) {
    // The schema search starts from the version the caller asked for, not from the one in the
    // table, and its result takes precedence when there is one.
    double vs = versao;
    AcharArquivoSchema(schema, vs);
    if (vs > 0) achada = vs;
  }
  // With neither a versioned key nor a schema version, the caller's value stays.
  if (achada > 0) versao = achada;
}

void TKvDFe::LerServico(const QString& modelo, const QString& uf, TdfeTipoAmbiente ambiente, const QString& servico,
                        double& versao, QString& url) {
  QString ns, acao;
  LerServicoIni(modelo, uf, ambiente, servico, versao, url, ns, acao);
}

// versaoBase is a by-value copy that LerServico overwrites, so the caller's variable is not
// changed. LerURLServico works the same way and drops the version.
double TKvDFe::LerVersaoServico(const QString& modelo, const QString& uf, TdfeTipoAmbiente ambiente,
                                const QString& servico, double versaoBase) {
  QString url;
  LerServico(modelo, uf, ambiente, servico, versaoBase, url);
  return versaoBase;
}

QString TKvDFe::LerURLServico(const QString& modelo, const QString& uf, TdfeTipoAmbiente ambiente,
                              const QString& servico, double versaoBase) {
  QString url;
  LerServico(modelo, uf, ambiente, servico, versaoBase, url);
  return url;
}

bool TKvDFe::GravarArquivo(const QString& nomeArquivo, const QString& conteudoXML, const QString& pasta, bool ehUTF8) {
  try {
    const QFileInfo fi(nomeArquivo);
    if (fi.fileName().isEmpty()) throw EKvDFeException(QStringLiteral("Nome de arquivo não informado"));
    // The folder written in the file name comes first, then pasta, then PathSalvar.
    QString dir = nomeArquivo.contains(u'/') || nomeArquivo.contains(u'\\') ? fi.path() : QString();
    if (dir.isEmpty()) dir = pasta;
    if (dir.isEmpty()) dir = Configuracoes()->Arquivos()->PathSalvar();
    if (!dir.endsWith(u'/')) dir += u'/';
    QString texto = conteudoXML;
    texto.remove(QStringLiteral("<-><->"));
    // Only the first 50 characters are searched, enough for a usual XML declaration; "encoding"
    // further down in the document doesn't count.
    const QString inicio = texto.left(50).toLower();
    const qsizetype pe = inicio.indexOf(QStringLiteral("encoding"));
    if (!(pe >= 0 && inicio.indexOf(QStringLiteral("utf-8"), pe) > pe)) {
      // Either way the text is written as UTF-8 with the declaration in front.
      Q_UNUSED(ehUTF8);
      texto.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }
    if (!QDir().mkpath(dir)) throw EKvDFeException(QStringLiteral("Não foi possível criar a pasta ") + dir);
    // Written aside and put in place whole: a disk that fills half-way leaves
    // the file that was there as it was, and the failure is told.
    const QString arquivo = dir + fi.fileName();
    QString erro;
    if (!GravaArquivoInteiro(arquivo, texto.toUtf8(), &erro))
      throw EKvDFeException(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
    return true;
  } catch (const std::exception& e) {
    // Raises again unless the log handler took the error, so false is returned only for an error
    // already handled there.
    GerarExcecao(QStringLiteral("Erro ao salvar."), &e);
    return false;
  }
}

bool TKvDFe::GerarLog(const QString& linha) {
  bool tratado = false;
  if (!linha.isEmpty() && OnGerarLog) OnGerarLog(linha, tratado);
  return tratado;
}

void TKvDFe::GerarExcecao(const QString& mensagem, const std::exception* erro) {
  QString texto = mensagem;
  if (erro) {
    // EKvErro carries its text as a QString; for other exceptions what() is read as UTF-8.
    const auto* kv = dynamic_cast<const EKvErro*>(erro);
    texto += QStringLiteral("\r\n") + (kv ? kv->mensagem() : QString::fromUtf8(erro->what()));
  }
  if (!GerarLog(QStringLiteral("ERRO: ") + texto)) throw EKvDFeException(texto);
}

void TKvDFe::EnviarEmail(const QString& para, const QString& assunto, const QStringList& mensagem,
                         const QStringList& cc, const QStringList& anexos, const QByteArray* streamNFe,
                         const QString& nomeStream, const QStringList& replyTo) {
  if (!MAIL) throw EKvDFeException(QStringLiteral("Componente KvMail não associado"));
  MAIL->Clear();
  MAIL->AddAddress(para);
  MAIL->SetSubject(assunto);
  if (!mensagem.isEmpty()) {
    const QString corpo = mensagem.join(QStringLiteral("\r\n"));
    QString texto = corpo;
    // The plain-text body is the same text with the tags cut out: "<b>Oi</b>" becomes "Oi". Both
    // versions go to the mail component.
    texto.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    MAIL->SetBody(corpo, texto);
  }
  MAIL->ClearAttachments();
  if (streamNFe) MAIL->AddAttachment(*streamNFe, nomeStream);
  for (const QString& a : anexos) MAIL->AddAttachmentFile(a);
  for (const QString& c : cc) MAIL->AddCC(c);
  for (const QString& r : replyTo) MAIL->AddReplyTo(r);
  MAIL->Send();
}
