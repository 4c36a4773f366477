// The tax-burden table (IBPTax) of a state: its file, kept current through the
// update server, and its import into the workstation's table ibptax.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "platform/KvGravaArquivo.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"

std::function<bool(const QString&, const QString&, const QString&)> BaixaArquivoIBPTax;

namespace nfce {

namespace {

QStringList campos(QString l) {
  if (l.endsWith(u'\r')) l.chop(1);
  QStringList r = l.split(u';');
  for (QString& c : r) {
    c = c.trimmed();
    if (c.size() >= 2 && c.startsWith(u'"') && c.endsWith(u'"')) c = c.mid(1, c.size() - 2);
  }
  return r;
}

// A rate of the published file, with its decimal comma or point ("13,45",
// "13.45"); a blank is 0; none for what is no number, whose row is then left out
// as one of the wrong shape is, never read as a rate of 0.
std::optional<double> taxaIbpt(const QString& t) {
  if (t.trimmed().isEmpty()) return 0.0;
  static const QRegularExpression forma(QStringLiteral("^-?\\d{1,9}([.,]\\d{1,9})?$"));
  if (!forma.match(t.trimmed()).hasMatch()) return std::nullopt;
  return QString(t.trimmed()).replace(u',', u'.').toDouble();
}

}  // namespace

QString ContextoNFCe::estadoIbptax() const {
  return TabelaIBPTax.EstadoCarregado.isEmpty() ? config().EstadoIbptax : TabelaIBPTax.EstadoCarregado;
}

bool LeitorIBPTax::Abre(const QString& arquivo) {
  Registros.clear();
  VigenciaInicio.clear();
  VigenciaFim.clear();
  Aberto = false;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // The published files are in Windows-1252 or UTF-8.
  const QByteArray bruto = f.read(kLimiteBytes + 1);
  if (bruto.size() > kLimiteBytes) return false;
  QString texto = QString::fromUtf8(bruto);
  if (texto.contains(QChar::ReplacementCharacter)) texto = QString::fromLatin1(bruto);
  const QStringList ls = texto.split(u'\n');
  for (int i = 1; i < ls.size(); ++i) {
    QStringList c = campos(ls[i]);
    if (c.size() != 13 && ls[i].contains(QLatin1String("\"Ex\""))) c = campos(QString(ls[i]).remove(u'"'));
    if (c.size() != 13 || c.value(2).isEmpty()) continue;
    if (VigenciaFim.isEmpty()) {
      VigenciaInicio = c.value(8);
      VigenciaFim = c.value(9);
    }
    const std::optional<double> taxas[] = {taxaIbpt(c.value(4)), taxaIbpt(c.value(5)), taxaIbpt(c.value(6)),
                                           taxaIbpt(c.value(7))};
    bool tabela = false;
    const int tipoTabela = c.value(2).trimmed().toInt(&tabela);
    if (!tabela || !taxas[0] || !taxas[1] || !taxas[2] || !taxas[3]) continue;
    RegistroIBPTax r;
    r.Codigo = c.value(0);
    r.Ex = c.value(1);
    r.Tabela = tipoTabela;
    r.Descricao = c.value(3);
    r.Nacional = *taxas[0];
    r.Importado = *taxas[1];
    r.Estadual = *taxas[2];
    r.Municipal = *taxas[3];
    Registros << r;
  }
  Aberto = true;
  return true;
}

const RegistroIBPTax* LeitorIBPTax::Procura(const QString& codigo, int tabela) const {
  const QString c = codigo.trimmed();
  for (const RegistroIBPTax& r : Registros)
    if (r.Codigo.trimmed() == c && r.Tabela == tabela) return &r;
  return nullptr;
}

}  // namespace nfce

QString ArquivoIBPTax(const QString& Estado) {
  return CaminhoPrograma(QStringLiteral("\\TabelaIBPTax") + Estado + QStringLiteral("15.1.B.csv"));
}

bool InstalaDllsFiscais() { return false; }

namespace nfce {

void ContextoNFCe::AtualizaArquivoIBPTax(const QString& Estado) {
  const QString sql = Estado.isEmpty()
                          ? QStringLiteral(
                                "select siglaestado from empresa where siglaestado<>'' and siglaestado is "
                                "not null")
                          : QStringLiteral("select siglaestado from empresa where siglaestado=") + EntreAspas(Estado);
  const QDate hoje = QDateTime::fromString(agoraServidor(), QStringLiteral("dd/MM/yyyy HH:mm:ss")).date();
  for (const QString& uf : kvschema::Coluna(local(), sql)) {
    if (uf.trimmed().isEmpty()) continue;
    const QString arquivo = ArquivoIBPTax(uf.trimmed());
    bool baixa = !QFileInfo::exists(arquivo);
    if (!baixa && QFileInfo(arquivo).lastModified().date().daysTo(hoje) > 180) baixa = true;
    if (!baixa) {
      LeitorIBPTax l;
      l.Abre(arquivo);
      const QDate fim = QDate::fromString(l.VigenciaFim, QStringLiteral("dd/MM/yyyy"));
      if (fim.isValid() && hoje > fim) baixa = true;
    }
    if (!baixa) continue;
    // Downloaded under a temporary name and renamed once whole: a failed download
    // keeps nothing, and the old file is only replaced by a complete one.
    const QString nome = QFileInfo(arquivo).fileName();
    const QString temporario = QStringLiteral("~") + nome;
    if (BaixaArquivoIBPTax && BaixaArquivoIBPTax(kv::pastaPrograma() + u'/',
                                                 QStringLiteral("/public/versao495/nfe/TabelaIBPTax") + uf.trimmed() +
                                                     QStringLiteral("15.1.B.csv"),
                                                 temporario)) {
      QFile::remove(arquivo);
      QFile::rename(CaminhoPrograma(u'\\' + temporario), arquivo);
    }
  }
}

void ContextoNFCe::ImportaTabelaIBPTax(const QString& Estado) {
  const QString uf = Estado.toUpper();
  AtualizaArquivoIBPTax(uf);
  TZConnection* local = this->local();
  const QString cria = kvschema::SqlCriaIbptax(QStringLiteral("ibptax"));
  if (!ExisteArquivoMySql(local, QStringLiteral("select codigo from ibptax limit 0,1"))) ExecutaSql(cria, local);
  const QString arquivo = ArquivoIBPTax(uf);
  if (!QFileInfo::exists(arquivo)) return;
  const bool vazia = kvschema::Valor(local, QStringLiteral("select codigo from ibptax limit 0,1")).isEmpty();
  if (uf == estadoIbptax() && !vazia) return;
  LeitorIBPTax l;
  if (!l.Abre(arquivo)) return;
  // The mark names the state the table holds. It goes before the table changes:
  // a table replaced whose new mark could not be written is then loaded again at
  // the next start, never taken for the old state's.
  const QString marca = CaminhoPrograma(QStringLiteral("\\hal\\esttax.txt"));
  const auto naoCarregada = [&](const QString& Motivo) {
    MostraMensagem(QStringLiteral("Não foi possível carregar a tabela IBPTax do estado ") + uf +
                       QStringLiteral(", ela será carregada novamente na próxima vez: ") + Motivo,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  };
  if (QFileInfo::exists(marca) && !QFile::remove(marca)) {
    GravaLog(QStringLiteral("IBPTax"), QStringLiteral("tabela do estado ") + uf +
                                           QStringLiteral(" não carregada: a marca ") + marca +
                                           QStringLiteral(" não pôde ser apagada"));
    naoCarregada(QStringLiteral("não foi possível apagar o arquivo ") + marca);
    return;
  }
  // The state's rows replace the table's in one transaction, in batches of 500:
  // a batch that fails leaves the table as it was and the state not recorded
  // as loaded, so the next import tries again.
  try {
    ExecutaLancamento(
        [&] {
          ExecutaSqlLancamento(QStringLiteral("delete from ibptax"), {}, local);
          QList<QVariantList> pendentes;
          const auto envia = [&](int indice) {
            if (pendentes.isEmpty()) return;
            ParametrosSql par;
            const QString valores = ParametrosLinhas(pendentes, par);
            ExecutaSqlLancamento(QStringLiteral("insert into ibptax (codigo,ex,tabela,descricao,aliqNac,aliqImp,"
                                                "AliqEst,AliqMun) values ") +
                                     valores,
                                 par, local);
            MostraAlerta(QStringLiteral("Incluindo IbpTax ") + QString::number(indice));
            pendentes.clear();
          };
          for (int i = 0; i < l.Registros.size(); ++i) {
            const RegistroIBPTax& r = l.Registros[i];
            pendentes << QVariantList{r.Codigo, r.Ex.isEmpty() ? QVariant() : QVariant(r.Ex), r.Tabela,
                                      QString(r.Descricao).replace(u'\'', u'"').left(255), r.Nacional, r.Importado,
                                      r.Estadual, r.Municipal};
            if (i > 0 && i % 500 == 0) envia(i);
          }
          envia(static_cast<int>(l.Registros.size()) - 1);
        },
        local);
  } catch (const std::exception& e) {
    MostraAlerta(QString());
    GravaLog(QStringLiteral("IBPTax"), QStringLiteral("tabela do estado ") + uf + QStringLiteral(" não carregada: ") +
                                           QString::fromUtf8(e.what()));
    naoCarregada(QString::fromUtf8(e.what()));
    return;
  }
  TabelaIBPTax.EstadoCarregado = uf;
  MostraAlerta(QString());
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\hal")));
  if (const QString falha = FalhaAoGravarArquivo(marca, uf.toUtf8() + "\r\n"); !falha.isEmpty()) {
    GravaLog(QStringLiteral("IBPTax"),
             QStringLiteral("tabela do estado ") + uf + QStringLiteral(" carregada sem a marca: ") + falha);
    MostraMensagem(QStringLiteral("A tabela IBPTax do estado ") + uf + QStringLiteral(" foi carregada, mas ") + falha +
                       QStringLiteral("; ela será carregada novamente na próxima vez que o sistema iniciar."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
  }
}

}  // namespace nfce

using namespace nfce;

// The program's context's routines.
void AtualizaArquivoIBPTax(const QString& Estado) { ContextoPrograma().AtualizaArquivoIBPTax(Estado); }
void ImportaTabelaIBPTax(const QString& Estado) {
  // The program's routine works from the program's record of the loaded state
  // (read at start-up from "hal\esttax.txt") and keeps it current.
  ContextoNFCe& c = ContextoPrograma();
  c.TabelaIBPTax.EstadoCarregado = EstadoIbptax;
  c.ImportaTabelaIBPTax(Estado);
  EstadoIbptax = c.TabelaIBPTax.EstadoCarregado;
}
