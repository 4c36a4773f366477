// The state of the NFC-e issue, its helpers and the NFC-e settings.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoErro.h"
#include "platform/KvTimer.h"

bool EmissaoAutomatica = false;
int TentativasCorrecao = 0;
ConfiguracaoFiscalNFCe ConfigNFCe;
TImplantacaoNFCe ImplantacaoNFCe;
QString CpfNotaConsumidor;
QString NomeNotaConsumidor;
QString ClienteAtualCaixa;
double TrocoVendaNFCe = 0;

namespace {
int escalaPausas = 1;
}

namespace kv::teste {
void defineEscalaPausasNFCe(int fator) { escalaPausas = fator > 0 ? fator : 1; }
}  // namespace kv::teste

TKvNFe& KvNFCe() {
  static TKvNFe* componente = [] {
    auto* c = new TKvNFe();
    c->DANFE = &DanfeNFCe();
    DanfeNFCe().Componente = c;
    return c;
  }();
  return *componente;
}

TKvNFeDANFCe& DanfeNFCe() {
  static TKvNFeDANFCe danfe;
  return danfe;
}

namespace nfce {

Preparacao Prep;
Geracao Ger;

TZConnection* rede() { return &KvDb->Rede; }
QString valor(const QString& sql) { return kvschema::Valor(rede(), sql); }
QStringList linha(const QString& sql) { return kvschema::Linha(rede(), sql); }
QList<QStringList> linhas(const QString& sql) { return kvschema::Linhas(rede(), sql); }

void executa(const QString& sql) {
  if (!ExecutaSql(sql, rede())) throw EDatabaseError(QStringLiteral("(ExecutaSql) ") + sql.left(60));
}

void pausa(int ms) { kv::Aguarda(ms / escalaPausas); }

bool semDialogos() { return EmissaoAutomatica || !Ger.Interativo || poyntativo; }

NotaFiscal* notaAtual() {
  TNotasFiscais& n = KvNFCe().NotasFiscais();
  return n.Count() > 0 ? n.GetItem(0) : nullptr;
}

QString msgUsuario(const QString& texto) { return ApelidoLogado + QStringLiteral(", ") + texto; }

void avisa(const QString& texto, const QString& titulo) {
  MostraMensagem(texto, titulo, QStringLiteral("OK"), 0, clBlack, 0, 0);
}

QString pergunta(const QString& texto, const QString& titulo, int contagem, int topo) {
  return MostraMensagem(texto, titulo, QStringLiteral("?"), 0, clBlack, contagem, 0, nullptr, false, nullptr, nullptr,
                        topo);
}

QString tabelaDe(const QString& numero) {
  return numero.contains(QLatin1String("OS")) ? QStringLiteral("os") : QStringLiteral("venda");
}

LinhaDanfe linhaDanfe(const QString& empresa, const QString& numero) {
  const QStringList l = linha(QStringLiteral("select recno,danfe,autorizacao,notafiscal,xmlx from danfe where "
                                             "empresa=%1 and numero=%2 and tiponfcnfe='NFC' order by recno limit 1")
                                  .arg(EntreAspas(empresa), EntreAspas(numero)));
  if (l.isEmpty()) return {};
  return {l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)};
}

QString arquivoXmlTemp() {
  return semDialogos() ? CaminhoPrograma(QStringLiteral("\\nfe\\autotemp\\temp.xml"))
                       : CaminhoPrograma(QStringLiteral("\\temp.xml"));
}

QString agoraSql() {
  AtualizaDataHoraServidor();
  return DataHoraSql(DataHoraServidorTexto);
}

QString pastaTrabalho() { return semDialogos() ? QStringLiteral("nfe\\autotemp") : QStringLiteral("nfe"); }

QString textoAmbiente() {
  return ConfigNFCe.Ambiente != 0 ? QStringLiteral("Homologação") : QStringLiteral("Produção");
}

}  // namespace nfce

using namespace nfce;

QString ArquivoIniPrograma() {
  return CaminhoPrograma(u'\\' + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                         QStringLiteral(".ini"));
}

void LeConfigFiscalNFCe(const QString& Empresa) {
  const QStringList e =
      linha(QStringLiteral("SELECT recno,logomarca FROM empresa where descricao=") + EntreAspas(Empresa));
  ConfigNFCe = ConfiguracaoFiscalNFCe();
  ConfigNFCe.RecnoEmpresa = e.value(0);
  if (!e.value(1).isEmpty()) {
    // The logo picture as stored: bytes written as they are.
    const QByteArray logo =
        valor(QStringLiteral("select logomarca from empresa where recno=") + EntreAspas(ConfigNFCe.RecnoEmpresa))
            .toLatin1();
    QFile f(CaminhoPrograma(QStringLiteral("\\LogoNFd") + Empresa + QStringLiteral(".bmp")));
    if (!logo.isEmpty() && f.open(QIODevice::WriteOnly)) f.write(logo);
  }
  const QStringList c =
      linha(QStringLiteral("SELECT crt,nfceambiente,nfcemotivocontingencia,nfcedatahoracontingencia,nfcetipodanfe,"
                           "nfceformaemissao FROM configfiscal where id_empresa=") +
            EntreAspas(ConfigNFCe.RecnoEmpresa));
  if (!c.value(0).trimmed().isEmpty()) ConfigNFCe.Crt = c.value(0).trimmed();
  ConfigNFCe.Ambiente = c.value(1).trimmed().toInt();
  ConfigNFCe.MotivoContingencia = c.value(2);
  ConfigNFCe.DataHoraContingencia = c.value(3);
  ConfigNFCe.TipoDanfe = c.value(4).trimmed().toInt();
  ConfigNFCe.FormaEmissao = c.value(5).trimmed().toInt();
}

void GravaConfigFiscalNFCe(const QString& RecnoEmpresa, const QString& Coluna, const QString& Valor) {
  const QString c = Coluna.toLower();
  QString atribuicao = u' ' + Coluna + u'=' + EntreAspas(Valor) + u' ';
  if (c == u"crt") ConfigNFCe.Crt = Valor;
  else if (c == u"nfceambiente") ConfigNFCe.Ambiente = Valor.trimmed().toInt();
  else if (c == u"nfcetipodanfe") ConfigNFCe.TipoDanfe = Valor.trimmed().toInt();
  else if (c == u"nfceformaemissao") ConfigNFCe.FormaEmissao = Valor.trimmed().toInt();
  else if (c == u"nfcemotivocontingencia") ConfigNFCe.MotivoContingencia = Valor;
  else if (c == u"nfcedatahoracontingencia") {
    ConfigNFCe.DataHoraContingencia = Valor;
    atribuicao =
        u' ' + Coluna + u'=' + (Valor.trimmed().isEmpty() ? QStringLiteral("null") : DataHoraSql(Valor)) + u' ';
  }
  ExecutaSql(QStringLiteral("update configfiscal set ") + atribuicao + QStringLiteral(" where id_empresa=") +
                 EntreAspas(RecnoEmpresa),
             rede());
}

bool VerificaSchemas(bool Forca) {
  const QString pasta = CaminhoPrograma(QStringLiteral("\\Schemas\\ve400"));
  const bool emUso = emitirnfcefinalvenda || !valor(QStringLiteral("select recno from danfe limit 0,1")).isEmpty();
  const bool falta = !QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400\\procNFe_v4.00.xsd")));
  if (!((emUso && falta) || Forca)) return !falta;
  // The schemas come from the installation's own folder; nothing is downloaded.
  const QString origem = ImplantacaoNFCe.OrigemSchemas;
  if (!origem.isEmpty()) {
    QDir().mkpath(pasta);
    const QDir o(origem);
    for (const QString& arq : o.entryList({QStringLiteral("*.xsd")}, QDir::Files)) {
      QFile::remove(pasta + u'/' + arq);
      QFile::copy(o.filePath(arq), pasta + u'/' + arq);
    }
  }
  if (!QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400\\procNFe_v4.00.xsd")))) {
    GravaLog(QStringLiteral("NFCe Schemas"), QStringLiteral("Schemas da NFC-e não encontrados em ") + pasta);
    return false;
  }
  return true;
}
