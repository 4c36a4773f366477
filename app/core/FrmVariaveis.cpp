#include "app/core/FrmVariaveis.h"

#include "app/core/FrmVariaveis_Catalogos.h"

#include <QDir>
#include <QFileInfo>

QString PastaMysql;
QString UsuarioLocal = QStringLiteral("root");
QString SenhaLocal;
QString UsuarioRede;
QString SenhaRede;
QString IpDoServidor;
QString IpDesteMicro;
QString NomeComputador;
QString FuncaoRede = QStringLiteral("UNICO");
QString ChaveHalvani;
QString MotorTabelas = QStringLiteral("InnoDB");
QString TituloAbertura;
bool TesteInternetLigado = false;
TDateTime DataServidor = 0;
TDateTime DataHoraServidor = 0;
QString DataServidorTexto;
QString DataHoraServidorTexto;
QString HoraServidorTexto;
QString TabelaLogAtual;
QString ApelidoLogado;
QString IdVendedorLogado;
QString TipoLogin;
QString TipoUsuarioLogado;
QString EmpresaLogada;
QString VersaoPrograma;
QString IdentificacaoMicro;
QString NumeroMaquina = QStringLiteral("a0");
QString TabelaConfigMaquina = QStringLiteral("configgrla0");
QString TabelaOpcoesMaquina = QStringLiteral("cfgrlbloba0");
bool NumeracaoMultiEmpresa = false;
QString ChaveModulo;
QString MoedaSingular;
QString MoedaPlural;

void DefinePastaPrograma(const QString& pasta) {
  QString p = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  UnidadePrograma.clear();
  PastaPrograma = p;
  PastaMysql = UnidadePrograma;
}

QString NomeBancoPrograma() {
  QString pasta = PastaPrograma;
  pasta.replace(u'\\', u'/');
  while (pasta.endsWith(u'/')) pasta.chop(1);
  const QString ultimo = pasta.mid(pasta.lastIndexOf(u'/') + 1).toLower();
  QString nome;
  for (QChar c : ultimo.normalized(QString::NormalizationForm_D)) {
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_') nome += c;
    else if (c == u' ' || c == u'-' || c == u'.') nome += u'_';
  }
  nome = nome.left(20);
  return nome.isEmpty() ? QStringLiteral("kelvor") : nome;
}

TVariaveis::TVariaveis() {
  ConfigBase = CatalogoConfigBase();
  ConfigBaseLocal = CatalogoConfigBaseLocal();
  TotalImpressao = CatalogoTotalImpressao();
  ArqBkp = CatalogoArqBkp();
  CampoConversao = {QStringLiteral("[CLIENTE] (cliente)"),
                    QStringLiteral("[CUPOM] (cupomfiscal)"),
                    QStringLiteral("[DATA] (data)"),
                    QStringLiteral("[DOCUMENTO] (numero)"),
                    QStringLiteral("[FUNCIONÁRIO] (vendedor)"),
                    QStringLiteral("[N. FISCAL] (nf)"),
                    QStringLiteral("[OBJETO] (placa)"),
                    QStringLiteral("[TOTAL] (total)"),
                    QStringLiteral("[USUÁRIO] (operador)")};
}

namespace {
TVariaveis instanciaPadrao;
}  // namespace

TVariaveis* Variaveis = &instanciaPadrao;
