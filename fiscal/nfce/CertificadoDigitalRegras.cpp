#include "fiscal/nfce/CertificadoDigitalRegras.h"

#include <QFile>
#include <exception>
#include <functional>

#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCertificado.h"

namespace certificado {

namespace {

constexpr int TamanhoSenhaGuardada = 255;  // configfiscal.senha
constexpr int TamanhoCaminho = 150;        // configfiscal.caminho

QStringList lista(std::initializer_list<const char*> nomes) {
  QStringList l;
  for (const char* n : nomes) l << QLatin1String(n);
  return l;
}

// The protected form of a password, as the column keeps it.
QString protegida(const QString& senha) { return senha.isEmpty() ? QString() : ProtegeSegredo(senha); }

LeituraCertificado leitura(const kv::KvCertificado& c) {
  LeituraCertificado l;
  l.Ok = true;
  l.RazaoSocial = c.razaoSocial();
  l.Cnpj = c.cnpjCpf();
  l.Serie = c.numeroSerie();
  l.Emissor = c.nomeEmissor();
  l.Sujeito = c.nomeSujeito();
  l.Validade = c.validoAte().date();
  return l;
}

template <typename F>
LeituraCertificado lendo(F&& f) {
  try {
    return leitura(f());
  } catch (const std::exception& e) {
    LeituraCertificado l;
    l.Erro = QString::fromUtf8(e.what());
    return l;
  }
}

// Runs one statement with its values bound; false with the reason on a refusal.
bool executa(TZConnection* c, const QString& sql, const std::function<void(TZQuery&)>& valores, QString* erro) {
  try {
    TZQuery q(c);
    q.SQL.SetText(sql);
    if (valores) valores(q);
    q.ExecSQL();
    return true;
  } catch (const std::exception& e) {
    if (erro) *erro = QString::fromUtf8(e.what());
    return false;
  }
}

QString atribuiBibliotecas(const Bibliotecas& b) {
  return QStringLiteral("SSLLib=%1,CryptLib=%2,HttpLib=%3,XmlSignLib=%4,SSLType=%5")
      .arg(b.SSLLib)
      .arg(b.CryptLib)
      .arg(b.HttpLib)
      .arg(b.XmlSignLib)
      .arg(b.SSLType);
}

// The certificate columns of a company's row, written in one statement whether
// the row exists or not.
bool gravaFonte(TZConnection* c, const QString& recnoEmpresa, const Bibliotecas& libs, const QByteArray& pfx,
                const QString& caminho, const QString& senha, QString* erro) {
  const LinhaCertificado l = LeLinha(c, recnoEmpresa);
  const QString sql =
      l.Existe ? QStringLiteral("update configfiscal set arquivo=:arquivo,caminho=:caminho,senha=:senha,serial='',") +
                     atribuiBibliotecas(libs) + QStringLiteral(" where recno=") + EntreAspas(l.Recno)
               : QStringLiteral(
                     "insert into configfiscal (id_empresa,arquivo,caminho,senha,serial,SSLLib,CryptLib,"
                     "HttpLib,XmlSignLib,SSLType) values (%1,:arquivo,:caminho,:senha,'',%2,%3,%4,%5,%6)")
                     .arg(EntreAspas(recnoEmpresa))
                     .arg(libs.SSLLib)
                     .arg(libs.CryptLib)
                     .arg(libs.HttpLib)
                     .arg(libs.XmlSignLib)
                     .arg(libs.SSLType);
  QString guardada;
  try {
    guardada = protegida(senha);
  } catch (const std::exception& e) {
    if (erro) *erro = QString::fromUtf8(e.what());
    return false;
  }
  // The columns hold the path and the protected form whole, or nothing is written.
  if (guardada.size() > TamanhoSenhaGuardada || caminho.size() > TamanhoCaminho) {
    if (erro)
      *erro = caminho.size() > TamanhoCaminho
                  ? QStringLiteral("o caminho do arquivo passa de %1 caracteres").arg(TamanhoCaminho)
                  : QStringLiteral("a senha é longa demais");
    return false;
  }
  return executa(
      c, sql,
      [&](TZQuery& q) {
        q.ParamByName(QStringLiteral("arquivo"))->SetAsBlob(pfx);
        q.ParamByName(QStringLiteral("caminho"))->SetAsString(caminho);
        q.ParamByName(QStringLiteral("senha"))->SetAsString(guardada);
      },
      erro);
}

}  // namespace

const char* const SemCertificado = "Certificado não selecionado";
const char* const MensagemSemSenha = ", defina a senha do certificado!";
const char* const TituloEscolha = "Selecione o Certificado";
const char* const FiltroEscolha = "Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*";

QStringList ListaSSLLib() {
  return lista({"libNone", "libOpenSSL", "libCapicom", "libCapicomDelphiSoap", "libWinCrypt", "libCustom"});
}
QStringList ListaCryptLib() { return lista({"cryNone", "cryOpenSSL", "cryCapicom", "cryWinCrypt"}); }
QStringList ListaHttpLib() { return lista({"httpNone", "httpWinINet", "httpWinHttp", "httpOpenSSL", "httpIndy"}); }
QStringList ListaXmlSignLib() { return lista({"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom", "xsLibXml2"}); }
QStringList ListaSSLType() {
  return lista({"LT_all", "LT_SSLv2", "LT_SSLv3", "LT_TLSv1", "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"});
}
QStringList ListaFormaEmissao() {
  return lista(
      {"teNormal", "teContingencia", "teSCAN", "teDPEC", "teFSDA", "teSVCAN", "teSVCRS", "teSVCSP", "teOffLine"});
}
QStringList ListaCrt() {
  return {QStringLiteral("1 - Simples nacional"), QStringLiteral("2 - Simples nacional - Excesso sublime ..."),
          QStringLiteral("3 - Regime normal")};
}

Bibliotecas BibliotecasBanco() { return Bibliotecas{4, 3, 2, 4, 0}; }

bool TipoSSLHabilitado(int HttpLib) { return HttpLib == 2 || HttpLib == 3; }

Fonte LinhaCertificado::EmVigor() const {
  if (!Arquivo.isEmpty() && Libs.SSLLib != 2 && Libs.SSLLib != 3) return Fonte::Banco;
  if (!Serial.trimmed().isEmpty()) return Fonte::Repositorio;
  if (!Caminho.trimmed().isEmpty()) return Fonte::Arquivo;
  return Fonte::Nenhuma;
}

LinhaCertificado LeLinha(TZConnection* c, const QString& RecnoEmpresa) {
  LinhaCertificado l;
  TZQuery q(c);
  if (!AbreConsulta(&q, c,
                    QStringLiteral("select recno,arquivo,caminho,serial,senha,SSLLib,CryptLib,HttpLib,XmlSignLib,"
                                   "SSLType from configfiscal where id_empresa=") +
                        EntreAspas(RecnoEmpresa) + QStringLiteral(" order by recno limit 1")) ||
      q.IsEmpty())
    return l;
  l.Existe = true;
  l.Recno = q.FieldByName(QStringLiteral("recno"))->AsString();
  l.Arquivo = q.FieldByName(QStringLiteral("arquivo"))->AsBytes();
  // A PFX kept through the secret store is text with its prefix.
  if (l.Arquivo.startsWith("KV1:") || l.Arquivo.startsWith("KV2:"))
    l.Arquivo = QByteArray::fromBase64(LeSegredo(QString::fromLatin1(l.Arquivo)).toLatin1());
  l.Caminho = q.FieldByName(QStringLiteral("caminho"))->AsString().trimmed();
  l.Serial = q.FieldByName(QStringLiteral("serial"))->AsString().trimmed();
  l.Senha = LeSegredo(q.FieldByName(QStringLiteral("senha"))->AsString());
  auto codigo = [&](const char* coluna, int padrao) {
    TField* f = q.FieldByName(QLatin1String(coluna));
    return f->IsNull() || f->AsString().trimmed().isEmpty() ? padrao : f->AsInteger();
  };
  const Bibliotecas p;
  l.Libs = {codigo("SSLLib", p.SSLLib), codigo("CryptLib", p.CryptLib), codigo("HttpLib", p.HttpLib),
            codigo("XmlSignLib", p.XmlSignLib), codigo("SSLType", p.SSLType)};
  return l;
}

LeituraCertificado LeArquivo(const QString& Caminho, const QString& Senha) {
  return lendo([&] { return kv::KvCertificado::deArquivoPfx(CaminhoSistema(Caminho), Senha); });
}

LeituraCertificado LeDados(const QByteArray& Pfx, const QString& Senha) {
  return lendo([&] { return kv::KvCertificado::dePfx(Pfx, Senha); });
}

LeituraCertificado LeDaLinha(const LinhaCertificado& l) {
  switch (l.EmVigor()) {
    case Fonte::Banco:
      return LeDados(l.Arquivo, l.Senha);
    case Fonte::Repositorio:
      return lendo([&] { return kv::KvCertificado::doRepositorio(l.Serial); });
    case Fonte::Arquivo:
      return LeArquivo(l.Caminho, l.Senha);
    case Fonte::Nenhuma:
      break;
  }
  return {};
}

QString Resumo(const LeituraCertificado& L) {
  if (!L.Ok) return QString::fromUtf8(SemCertificado);
  return nfcetela::TextoCertificado(L.RazaoSocial, L.Serie, L.Emissor, L.Validade);
}

QString AvisoValidade(const QString& Apelido, const QDate& Validade, const QDate& Hoje) {
  if (!nfcetela::CertificadoVencendo(Validade, Hoje)) return {};
  if (Validade < Hoje)
    return Apelido + QStringLiteral(", o certificado selecionado está vencido desde ") +
           Validade.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("! Ele não serve para emitir notas.");
  return nfcetela::AvisoVencimentoCertificado(Apelido, Validade);
}

QString MensagemLeitura(const QString& Erro) {
  return QStringLiteral(", não foi possível usar este certificado: ") + Erro +
         QStringLiteral(". A configuração anterior foi mantida.");
}

QString RecnoEmpresa(TZConnection* c, const QString& Empresa) {
  TZQuery q(c);
  if (!AbreConsulta(
          &q, c,
          QStringLiteral("SELECT recno,descricao,siglaestado FROM empresa where descricao=") + EntreAspas(Empresa)) ||
      q.IsEmpty())
    return {};
  return q.FieldByName(QStringLiteral("recno"))->AsString();
}

namespace {

// A certificate read with its password is stored (the file's path, or its bytes
// when Pfx is given); one that could not be read is refused.
Resultado guarda(TZConnection* c, const QString& recnoEmpresa, const LeituraCertificado& l, const QByteArray& pfx,
                 const QString& caminho, const QString& senha, const QString& apelido, const QDate& hoje) {
  Resultado r;
  if (!l.Ok) {
    r.Mensagem = apelido + MensagemLeitura(l.Erro);
    return r;
  }
  QString erro;
  const bool ok = pfx.isEmpty() ? GravaArquivo(c, recnoEmpresa, caminho, senha, &erro)
                                : GravaBanco(c, recnoEmpresa, pfx, senha, &erro);
  if (!ok) {
    r.Mensagem = apelido + QStringLiteral(", não foi possível gravar o certificado: ") + erro +
                 QStringLiteral(". A configuração anterior foi mantida.");
    return r;
  }
  r.Gravado = true;
  r.Aviso = AvisoValidade(apelido, l.Validade, hoje);
  return r;
}

}  // namespace

Resultado GuardaEscolhido(TZConnection* c, const QString& RecnoEmpresa, Fonte F, const QString& Arquivo,
                          const QString& Senha, const QString& Apelido, const QDate& Hoje) {
  Resultado r;
  if (F == Fonte::Repositorio) {
    r.Mensagem = Apelido + MensagemLeitura(lendo([] { return kv::KvCertificado::doRepositorio(QString()); }).Erro);
    return r;
  }
  if (Senha.isEmpty()) {
    r.Mensagem = Apelido + QString::fromUtf8(MensagemSemSenha);
    return r;
  }
  if (F != Fonte::Banco) return guarda(c, RecnoEmpresa, LeArquivo(Arquivo, Senha), {}, Arquivo, Senha, Apelido, Hoje);
  QFile f(CaminhoSistema(Arquivo));
  if (!f.open(QIODevice::ReadOnly)) {
    r.Mensagem = Apelido + MensagemLeitura(QStringLiteral("Arquivo do certificado digital não encontrado: ") + Arquivo);
    return r;
  }
  const QByteArray pfx = f.readAll();
  return guarda(c, RecnoEmpresa, LeDados(pfx, Senha), pfx, QString(), Senha, Apelido, Hoje);
}

Resultado GuardaEditado(TZConnection* c, const QString& RecnoEmpresa, const QString& Caminho, const QString& Senha,
                        const QString& Apelido, const QDate& Hoje) {
  const LinhaCertificado l = LeLinha(c, RecnoEmpresa);
  const QString senha = Senha.isEmpty() ? l.Senha : Senha;
  // The PFX kept in the row is checked with the password and written again.
  if (l.EmVigor() == Fonte::Banco)
    return guarda(c, RecnoEmpresa, LeDados(l.Arquivo, senha), l.Arquivo, QString(), senha, Apelido, Hoje);
  if (Caminho.trimmed().isEmpty()) return {};
  return GuardaEscolhido(c, RecnoEmpresa, Fonte::Arquivo, Caminho.trimmed(), senha, Apelido, Hoje);
}

bool CriaLinha(TZConnection* c, const QString& RecnoEmpresa, const Bibliotecas& b, QString* Erro) {
  return executa(c,
                 QStringLiteral("insert into configfiscal (id_empresa,SSLLib,CryptLib,HttpLib,XmlSignLib,SSLType) "
                                "values (%1,%2,%3,%4,%5,%6)")
                     .arg(EntreAspas(RecnoEmpresa))
                     .arg(b.SSLLib)
                     .arg(b.CryptLib)
                     .arg(b.HttpLib)
                     .arg(b.XmlSignLib)
                     .arg(b.SSLType),
                 {}, Erro);
}

bool GravaBibliotecas(TZConnection* c, const QString& Recno, const Bibliotecas& b, QString* Erro) {
  return executa(c,
                 QStringLiteral("update configfiscal set ") + atribuiBibliotecas(b) + QStringLiteral(" where recno=") +
                     EntreAspas(Recno),
                 {}, Erro);
}

bool GravaArquivo(TZConnection* c, const QString& RecnoEmpresa, const QString& Caminho, const QString& Senha,
                  QString* Erro) {
  Bibliotecas libs = LeLinha(c, RecnoEmpresa).Libs;
  libs.SSLLib = 3;
  return gravaFonte(c, RecnoEmpresa, libs, QByteArray(), Caminho, Senha, Erro);
}

bool GravaBanco(TZConnection* c, const QString& RecnoEmpresa, const QByteArray& Pfx, const QString& Senha,
                QString* Erro) {
  return gravaFonte(c, RecnoEmpresa, BibliotecasBanco(), Pfx, QString(), Senha, Erro);
}

bool Retira(TZConnection* c, const QString& RecnoEmpresa, QString* Erro) {
  return executa(c,
                 QStringLiteral("update configfiscal set senha='',arquivo='',serial='',caminho='' where id_empresa=") +
                     EntreAspas(RecnoEmpresa),
                 {}, Erro);
}

const char* const OperacaoLogEmissao = "NFCe NFe Configuração";

namespace {

const QString FormatoDataHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");

QDateTime dataHora(const QString& texto) {
  if (texto.trimmed().isEmpty()) return {};
  if (SoNumeros(texto).size() != 14) return {};
  return QDateTime::fromString(texto.trimmed(), FormatoDataHora);
}

}  // namespace

Emissao LeEmissao(TZConnection* c, const QString& RecnoEmpresa, bool NFCe) {
  const QString m = NFCe ? QStringLiteral("nfce") : QStringLiteral("nfe");
  Emissao e;
  TZQuery q(c);
  if (!AbreConsulta(&q, c,
                    QStringLiteral("select crt,%1ambiente as ambiente,%1formaemissao as forma,%1tipodanfe as danfe,"
                                   "date_format(%1datahoracontingencia,'%d/%m/%Y %H:%i:%s') as datahora,"
                                   "%1motivocontingencia as motivo,nfcencmpadraovenda,nfcecstpadraovenda,"
                                   "cfopnfcecab from configfiscal where id_empresa=")
                            .arg(m) +
                        EntreAspas(RecnoEmpresa) + QStringLiteral(" order by recno limit 1")) ||
      q.IsEmpty())
    return e;
  auto texto = [&](const char* coluna) { return q.FieldByName(QLatin1String(coluna))->AsString().trimmed(); };
  auto codigo = [&](const char* coluna, int padrao, int quantos) {
    bool ok = false;
    const int v = texto(coluna).toInt(&ok);
    return ok && v >= 0 && v < quantos ? v : padrao;
  };
  e.Crt = codigo("crt", 1, 4) - 1;
  if (e.Crt < 0) e.Crt = 0;
  e.Ambiente = codigo("ambiente", 1, 2);
  e.TipoDanfe = codigo("danfe", 0, 2);
  e.FormaEmissao = codigo("forma", 0, ListaFormaEmissao().size());
  e.DataHoraContingencia = texto("datahora");
  e.MotivoContingencia = texto("motivo");
  e.NcmPadrao = texto("nfcencmpadraovenda");
  e.CstPadrao = texto("nfcecstpadraovenda");
  e.CfopPadrao = texto("cfopnfcecab");
  return e;
}

QString RecusaFormaNFCe(int FormaEmissao) {
  if (FormaEmissao < 0 || FormaEmissao == 0 || FormaEmissao == 8) return {};
  return QStringLiteral(", para NFCe utilize somente uma das opões de emissão [ teNormal ou teOffLine ]!");
}

QString DetalheLogEmissao(const QString& FormaNFCe, const QString& FormaNFe) {
  return QStringLiteral(" Tipo de emissão escolhida pelo usuário NFCe[") + FormaNFCe +
         QStringLiteral("] e Tipo de emissão escolhida pelo usuário NFe [") + FormaNFe + u']';
}

bool GravaEmissao(TZConnection* c, const QString& RecnoEmpresa, bool NFCe, const Emissao& E, const QDateTime& Agora,
                  QString* Erro) {
  const QString m = NFCe ? QStringLiteral("nfce") : QStringLiteral("nfe");
  const bool existe = LeLinha(c, RecnoEmpresa).Existe;
  const Emissao guardada = existe ? LeEmissao(c, RecnoEmpresa, NFCe) : Emissao();
  QDateTime momento = dataHora(E.DataHoraContingencia);
  if (!momento.isValid() && existe) momento = dataHora(guardada.DataHoraContingencia);
  if (!momento.isValid())
    momento = Agora.isValid() ? Agora
                              : QDateTime::fromString(::AgoraServidor(c).DataHoraTexto,
                                                      QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  QString motivo = E.MotivoContingencia.trimmed();
  if (motivo.isEmpty() && existe) motivo = guardada.MotivoContingencia;
  if (motivo.isEmpty()) motivo = QStringLiteral("Falta de comunicação com a internet");
  const QString valores[] = {QString::number(E.Ambiente),
                             QString::number(E.FormaEmissao),
                             QString::number(E.TipoDanfe),
                             momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             motivo,
                             QString::number(E.Crt + 1)};
  const char* const colunas[] = {"ambiente", "formaemissao", "tipodanfe", "datahoracontingencia", "motivocontingencia"};
  QString sql;
  if (!existe) {
    QStringList nomes, v;
    for (int i = 0; i < 5; ++i) nomes << m + QLatin1String(colunas[i]);
    for (const QString& x : valores) v << EntreAspas(x);
    sql = QStringLiteral("INSERT INTO configfiscal(%1,crt,id_empresa) VALUES(%2,%3)")
              .arg(nomes.join(u','), v.join(u','), EntreAspas(RecnoEmpresa));
  } else {
    QStringList a;
    for (int i = 0; i < 5; ++i) a << m + QLatin1String(colunas[i]) + QStringLiteral(" =") + EntreAspas(valores[i]);
    a << QStringLiteral("crt =") + EntreAspas(valores[5]);
    if (NFCe)
      a << QStringLiteral("nfcencmpadraovenda=") + EntreAspas(E.NcmPadrao.trimmed())
        << QStringLiteral("nfcecstpadraovenda=") + EntreAspas(E.CstPadrao.trimmed())
        << QStringLiteral("cfopnfcecab=") + EntreAspas(E.CfopPadrao.trimmed());
    sql = QStringLiteral("UPDATE configfiscal set ") + a.join(u',') + QStringLiteral(" where id_empresa=") +
          EntreAspas(RecnoEmpresa);
  }
  return executa(c, sql, {}, Erro);
}

}  // namespace certificado
