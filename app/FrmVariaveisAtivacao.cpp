#include "app/FrmVariaveisAtivacao.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QSysInfo>

#include "app/FrmVariaveisImagens.h"
#include "app/Partida.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/gui/KvTema.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/Mkt.h"
#include "db/KvConnect.h"
#include "db/KvServidorLocal.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_ServidorLocal.h"
#include "platform/KvArquivos.h"

namespace {

const QString Caixa = QStringLiteral("caixa");
const QString FrenteDeCaixa = QStringLiteral("frentedecaixa");

// Fetches the file of the update server into the program folder's file when it
// is missing (with the transfer window, without a question); nothing while
// downloads are off.
void baixa(const QString& Remoto, const QString& Relativo) {
  const QString local = CaminhoPrograma(Relativo);
  const QFileInfo info(local);
  if (info.exists()) return;
  BaixaArquivoFaltante(info.absolutePath() + u'/', Remoto, info.fileName(), QStringLiteral("S"), QStringLiteral("N"),
                       true);
}

// The shared windows (progress window, alert banner) take the theme.
void aplicaTemaJanelas() {
  TemaModulo t = Tema();
  const QImage& degradee = Variaveis->DegradeePadrao.Picture();
  if (!degradee.isNull()) t.DegradeePadrao = QPixmap::fromImage(degradee);
  t.CorLetraDegradee = Variaveis->CorLetraDegradee.FontColor;
  DefineTema(t);
}

// Loads a picture file of the program folder into the gradient; one that is
// missing or does not read leaves the gradient as it was.
void carregaDegradee(const QString& Relativo) {
  TFigura f;
  if (f.LoadFromFile(CaminhoPrograma(Relativo))) Variaveis->DegradeePadrao.Assign(f);
}

}  // namespace

void InstalaEventosVariaveis() {
  Variaveis->DefineSistemaAtivoChange(SistemaAtivoChange);
  Variaveis->TipoNegocio.OnChange = TipoNegocioChange;
}

TemaArea TemaDaArea(const QString& S, const QString& T) {
  TemaArea t;
  auto regra = [&](int n, const QString& chave, TColor cor, TColor fonte, std::optional<TColor> texto) {
    t.Regra = n;
    t.Chave = chave;
    t.Cor = cor;
    t.Fonte = fonte;
    t.Texto = texto;
  };
  auto figura = [&](TFigura TVariaveis::*f) { t.Degradee = f; };
  auto arquivo = [&](const QString& area) {
    t.ArquivoDegradee = QStringLiteral("\\btn\\") + area + QStringLiteral("\\fundo.jpg");
  };
  auto baixaFundo = [&](const QString& area) {
    t.Baixa = QStringLiteral("/public/btn/") + area + QStringLiteral("/fundo.jpg");
    t.ArquivoBaixado = QStringLiteral("\\btn\\") + area + QStringLiteral("\\fundo.jpg");
  };
  const std::optional<TColor> mantem;
  const auto um = [&](std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
      if (S == QString::fromUtf8(n)) return true;
    return false;
  };

  if (um({"Relatorio", "Sintegra", "Sped", "Piscofins", "Migrador"})) {
    regra(1, QStringLiteral("relatorio"), 0x808080, clWhite, clBlack);
    arquivo(QStringLiteral("relatorio"));
    baixaFundo(QStringLiteral("relatorio"));
  } else if (S.toLower() == u"temeri") {
    regra(2, QStringLiteral("temeri"), 0x1C8DFF, clBlack, clBlack);
    figura(&TVariaveis::DegradeeLaranja);
    t.Grava = &TVariaveis::ImTemeri;
    t.ArquivoGrava = QStringLiteral("\\btn\\temeri\\temeri.bmp");
  } else if (um({"Dental"})) {
    regra(3, QStringLiteral("dental"), 0x0000C1, clWhite, clWhite);
    figura(&TVariaveis::DegradeeVermelho);
    t.Grava = &TVariaveis::DegradeeVermelho;
    t.ArquivoGrava = QStringLiteral("\\btn\\dental\\fundo.jpg");
  } else if (um({"Pelimar"})) {
    regra(4, QString(), 0x575757, clWhite, clBlack);
    arquivo(QStringLiteral("pelimar"));
  } else if (um({"Erp"})) {
    regra(5, QString(), 0xA00000, clWhite, clWhite);
    figura(&TVariaveis::DegradeeAzul);
    baixaFundo(QStringLiteral("erp"));
  } else if (um({"Oficina"})) {
    regra(6, QStringLiteral("oficina"), 0x00509F, clWhite, clBlack);
    figura(&TVariaveis::DegradeeAmarelo);
    baixaFundo(QStringLiteral("oficina"));
  } else if (um({"Mercado"})) {
    regra(7, QString(), 0x800000, clWhite, clBlack);
    arquivo(QStringLiteral("mercado"));
  } else if (um({"Brodix"})) {
    regra(8, QString(), 0x800000, clWhite, clBlack);
    arquivo(QStringLiteral("brodix"));
  } else if (T == u"Padaria") {
    regra(9, QStringLiteral("padaria"), 0x00509F, clWhite, clBlack);
    arquivo(QStringLiteral("padaria"));
  } else if (um({"Estoque"})) {
    regra(10, FrenteDeCaixa, 0x800000, clWhite, clWhite);
    figura(&TVariaveis::DegradeeAzul);
  } else if (um({"Expedição"})) {
    regra(11, QString(), 0x0000B3, clWhite, mantem);
    figura(&TVariaveis::DegradeeVermelho);
  } else if (S.contains(QStringLiteral("Balcão"))) {
    regra(12, QString(), 0x008000, clWhite, mantem);
    figura(&TVariaveis::DegradeeVerde);
  } else if (um({"Producao"})) {
    regra(13, QStringLiteral("producao"), 0x575757, clWhite, clBlack);
    arquivo(QStringLiteral("producao"));
    baixaFundo(QStringLiteral("producao"));
  } else if (um({"Calimo"})) {
    regra(14, QStringLiteral("sardeno"), 0x000000, clYellow, clYellow);
    figura(&TVariaveis::DegradeeAmareloOuro);
  } else if (um({"Sardeno"})) {
    regra(15, QString(), 0x000000, clWhite, clWhite);
    arquivo(QStringLiteral("sardeno"));
  } else if (um({"Durudud", "Brisvel"})) {
    regra(16, QString(), 0x0000B3, clWhite, clBlack);
    arquivo(QStringLiteral("gourmet"));
  } else if (um({"Cobrança"})) {
    regra(17, FrenteDeCaixa, 0x800000, clWhite, mantem);
    figura(&TVariaveis::DegradeeAzul);
  } else if (um({"Veltrane", "Financeiro"})) {
    regra(18, FrenteDeCaixa, 0xA00000, clWhite, mantem);
    figura(&TVariaveis::DegradeeAzul);
  } else if (um({"Sindicato"})) {
    regra(19, QString(), 0x0000C1, clWhite, clWhite);
    figura(&TVariaveis::DegradeeVermelho);
  } else if (um({"Pet"})) {
    regra(20, QString(), 0x00B3B3, clBlack, clBlack);
    figura(&TVariaveis::DegradeeMusgo);
  } else if (um({"Virir"})) {
    regra(21, QStringLiteral("otica"), 0x800080, clWhite, clBlack);
    figura(&TVariaveis::DegradeeLilaz);
  } else if (um({"Duvoze"})) {
    regra(22, QString(), 0x800080, clWhite, clBlack);
    figura(&TVariaveis::DegradeeRosa);
  } else {
    regra(23, Caixa, 0xA00000, clWhite, mantem);
    figura(&TVariaveis::DegradeeAzul);
  }
  return t;
}

QString ChaveAposLogo(const QString& Chave, const QString& S, const QString& T, LogoArea* Logo) {
  LogoArea l;
  QString chave = Chave;
  if (chave == FrenteDeCaixa || chave == Caixa) {
    l = {&TVariaveis::ImFrentedecaixa, QStringLiteral("\\btn\\caixa\\caixa.bmp")};
  } else {
    static const struct {
      const char* Area;
      TFigura TVariaveis::*Figura;
      const char* Arquivo;
    } logos[] = {{"Durudud", &TVariaveis::ImBrisvel, "\\btn\\gourmet\\gourmet.bmp"},
                 {"Calimo", &TVariaveis::ImCalimo, "\\btn\\sardeno\\calimo.bmp"},
                 {"Sardeno", &TVariaveis::ImSardeno, "\\btn\\sardeno\\sardeno.bmp"},
                 {"Producao", &TVariaveis::ImProducao, "\\btn\\producao\\producao.bmp"},
                 {"Oficina", &TVariaveis::ImOficina, "\\btn\\oficina\\oficina.bmp"},
                 {"Mercado", &TVariaveis::ImMercado, "\\btn\\mercado\\mercado.bmp"},
                 {"Virir", &TVariaveis::ImOtica, "\\btn\\otica\\otica.bmp"},
                 {"Pet", &TVariaveis::ImDizIdoriro, "\\btn\\pet\\pet.bmp"}};
    bool achou = false;
    for (const auto& a : logos)
      if (S == QLatin1String(a.Area)) {
        l = {a.Figura, QLatin1String(a.Arquivo)};
        achou = true;
        break;
      }
    if (!achou && T != u"Padaria" && !S.isEmpty()) {
      // The areas with a picture folder of their own keep their name as the key.
      static const QString Areas = QStringLiteral(
          "beauty,caixa,temeri,pelimar,mercado,brodix,sardeno,otica,calimo,sindicato,padaria,dental,pet,erp,oficina,"
          "producao,gourmet");
      chave = S.toLower().remove(u' ');
      if (!Areas.contains(chave)) chave = FrenteDeCaixa;
    }
  }
  if (Logo) *Logo = l;
  return chave;
}

void SistemaAtivoChange(TEditTexto*) {
  if (!BancoAtivado) AtivaBancoSql();
  TVariaveis& v = *Variaveis;
  const QString S = SistemaEmExecucao();
  const QString T = v.TipoNegocio;
  if (ChaveModulo.toLower() == FrenteDeCaixa)
    baixa(QStringLiteral("/public/btn/") + ChaveModulo + QStringLiteral("/fundomercado.jpg"),
          QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\fundomercado.jpg"));

  const TemaArea t = TemaDaArea(S, T);
  if (!t.Baixa.isEmpty()) baixa(t.Baixa, t.ArquivoBaixado);
  if (t.Grava) GravaFigura(v.*t.Grava, t.ArquivoGrava);
  if (!t.Chave.isEmpty()) ChaveModulo = t.Chave;
  v.CorSolida.Color = t.Cor;
  v.CorSolida.FontColor = t.Fonte;
  if (t.Texto) v.CorLetraDegradee.FontColor = *t.Texto;
  if (t.Degradee) v.DegradeePadrao.Assign(v.*t.Degradee);
  else carregaDegradee(t.ArquivoDegradee);

  LogoArea logo;
  ChaveModulo = ChaveAposLogo(ChaveModulo, S, T, &logo);
  if (logo.Figura) GravaFigura(v.*logo.Figura, logo.Arquivo);
  GravaFigura(v.ImErp, QStringLiteral("\\btn\\erp\\erp.bmp"));
  GravaFigura(v.LogomarcaParceiro, QStringLiteral("\\bmp\\LogomarcaParceiro.bmp"));
  if (TMarketing* abertura = Abertura()) TituloAbertura = abertura->Caption();
  CriarBotoesFaltantes();
  aplicaTemaJanelas();
}

void TipoNegocioChange(TEditTexto*) {
  TVariaveis& v = *Variaveis;
  const QString T = v.TipoNegocio;
  if (T == u"Restaurante") {
    DefineSistemaEmExecucao(QStringLiteral("Durudud"));
  } else if (T == u"Padaria") {
    ChaveModulo = QStringLiteral("padaria");
    v.CorSolida = {0x00509F, clWhite};
    v.CorLetraDegradee.FontColor = clBlack;
    carregaDegradee(QStringLiteral("\\btn\\padaria\\fundo.jpg"));
    aplicaTemaJanelas();
  } else if (T == u"Loja") {
    static const QStringList Modulos = {QStringLiteral("Pet"), QStringLiteral("Temeri"), QStringLiteral("Virir"),
                                        QStringLiteral("Oficina")};
    if (!Modulos.contains(SistemaEmExecucao())) {
      DefineSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
      ChaveModulo = Caixa;
    }
  } else if (T == u"Pet shop") {
    DefineSistemaEmExecucao(QStringLiteral("Pet"));
  }
}

void AtivaBancoSql() {
  BancoAtivado = true;
  LegendaAbertura(QStringLiteral(" Kelvor Software Company - Senha ") + VersaoSistema);
  // New tables stay InnoDB: a posting that writes several tables runs in one
  // transaction, which MyISAM tables cannot take part in.
  DriveMySql = UnidadeExisteMysql();
  if (DriveMySql.isEmpty()) DriveMySql = DriveSistema;
  AvancaAbertura();

  TKvDb& db = *KvDb;
  // A kelvor.ini that names no server yet (only "PORTA=", written before the
  // first start) still asks where the database is.
  bool existeIni = false;
  LinhaServidorKelvorIni(&existeIni);
  if (!existeIni) AbreConfiguracaoMySql(ApelidoLogado, QStringLiteral("EDICAO"));
  db.CarregaSenha();
  // The update server's settings are lines of kelvor.ini.
  CarregaServidorAtualizacao();
  VersaoAtualizacao = ServidorAtualizacao().PastaModulo;
  AvancaAbertura(false);
  AtivaSqlRede(ApelidoLogado);
  if (!existeIni) {
    // A machine just set up: its own server, as root.
    db.ApontaServidorLocal(db.Local);
    db.Local.SetDatabase(NomeBancoPrograma());
    db.Local.SetUser(QStringLiteral("root"));
  }

  // A server that gives no version is repaired (started, or laid out anew).
  if (PegaInformacaoBanco(&db.Local, QStringLiteral("versao")).isEmpty()) ReinstalaMySql(ApelidoLogado);
  else AvancaAbertura();
  AtivaSqlClient(ApelidoLogado);
  AvancaAbertura();

  Variaveis->DegradeePadrao.Assign(Variaveis->DegradeeAzul);
  LegendaAbertura(QStringLiteral(" Kelvor Software Company - Impressora ") + VersaoSistema);
  kv::impressao::ImpressoraAtual();
  AvancaAbertura();

  MudaPasta(kv::pastaPrograma());
  if (!QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\hal\\maq.txt")))) NumeroMaquina = QStringLiteral("a0");
  AvancaAbertura();
  DefinirHardware();
  AvancaAbertura();
}

QString IdentificacaoHardware(const QString& MachineId, const QString& CpuInfo, const QString& Arquitetura) {
  QString digitos;
  for (QChar c : MachineId.trimmed()) {
    if (digitos.size() == 8) break;
    if (c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f')) digitos += c.toUpper();
  }
  digitos = digitos.leftJustified(8, u'0');

  // The first processor's model and stepping: the revision Windows gives as
  // model * 256 + stepping.
  qint64 modelo = 0, passo = 0;
  for (const QString& linha : CpuInfo.split(u'\n')) {
    if (linha.trimmed().isEmpty()) {
      if (modelo || passo) break;  // the end of the first processor's block
      continue;
    }
    const qsizetype doisPontos = linha.indexOf(u':');
    const QString chave = linha.left(doisPontos).trimmed();
    const QString valor = linha.mid(doisPontos + 1).trimmed();
    if (chave == u"model") modelo = valor.toLongLong();
    else if (chave == u"stepping") passo = valor.toLongLong();
  }
  const QString arq = Arquitetura.toLower();
  const qint64 tipo = arq == u"x86_64" ? 8664 : (arq == u"i386" || arq == u"i686") ? 586 : 0;
  const QString base = digitos + QString::number(modelo * 256 + passo + tipo);
  QString r = base;
  for (QChar c : base) r += QString::number(c.unicode());
  return r;
}

void DefinirHardware() {
  auto le = [](const char* arquivo) {
    QFile f(QString::fromLatin1(arquivo));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  };
  QString id = le("/etc/machine-id");
  if (id.trimmed().isEmpty()) id = le("/var/lib/dbus/machine-id");
  IdentificacaoMicro = IdentificacaoHardware(id, le("/proc/cpuinfo"), QSysInfo::currentCpuArchitecture());
}

QString ArquivoAlvosImpressao() { return CaminhoPrograma(QStringLiteral("\\impressoras.ini")); }

bool LeAlvosImpressao(const QString& Arquivo, QList<kv::impressao::Impressora>* Alvos, QString* Erro) {
  using kv::impressao::Impressora;
  using kv::impressao::TipoImpressora;
  Alvos->clear();
  QFile f(Arquivo);
  if (!f.exists()) return true;
  if (!f.open(QIODevice::ReadOnly)) {
    *Erro = Arquivo + QStringLiteral(": ") + f.errorString();
    return false;
  }
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  for (int i = 0; i < linhas.size(); ++i) {
    const QString linha = linhas[i].trimmed();
    if (linha.isEmpty() || linha.startsWith(u'#')) continue;
    const qsizetype igual = linha.indexOf(u'=');
    const QString nome = linha.left(igual).trimmed();
    const QString valor = igual < 0 ? QString() : linha.mid(igual + 1).trimmed();
    const qsizetype doisPontos = valor.indexOf(u':');
    const QString tipo = valor.left(doisPontos).trimmed().toLower();
    const QString destino = doisPontos < 0 ? QString() : valor.mid(doisPontos + 1).trimmed();
    if (nome.isEmpty() || destino.isEmpty() || (tipo != u"arquivo" && tipo != u"dispositivo")) {
      *Erro = Arquivo + QStringLiteral(", linha %1: \"").arg(i + 1) + linha +
              QStringLiteral("\" não é <nome>=arquivo:<arquivo> nem <nome>=dispositivo:<dispositivo>");
      return false;
    }
    Impressora alvo{nome, tipo == u"arquivo" ? TipoImpressora::Arquivo : TipoImpressora::Dispositivo, destino};
    if (alvo.Tipo == TipoImpressora::Arquivo && !destino.startsWith(u'/')) alvo.Destino = CaminhoPrograma(destino);
    *Alvos << alvo;
  }
  return true;
}

bool ExisteImpressoraWindows() {
  QList<kv::impressao::Impressora> alvos;
  QString erro;
  if (!LeAlvosImpressao(ArquivoAlvosImpressao(), &alvos, &erro)) {
    MostraMensagem(QStringLiteral("Erro ao ler as impressoras do windows com a mensagem:") + erro,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  kv::impressao::DefineAlvos(alvos);
  if (!kv::impressao::Impressoras().isEmpty()) return true;
  MostraMensagem(
      QStringLiteral(
          "Não existe impressora padrão definida no windows, impossível continuar, entre nas configurações de "
          "impressora do windows e defina a impressora padrão mesmo que você não tenha uma fisicamente "
          "conectada ao seu equipamento !!!"),
      QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}
