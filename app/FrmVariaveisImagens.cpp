#include "app/FrmVariaveisImagens.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/SchemasNfe.h"
#include "app/core/FrmVariaveis.h"
#include "common/KvTimer.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/UntFuncoesGenericas_Pacotes.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/KvZip.h"

namespace {

bool existe(const QString& Relativo) { return QFileInfo::exists(CaminhoPrograma(Relativo)); }

// The logo files, in the order they are written; logotipo.bmp is the one written
// only while the shop has no logotipo.jpg of its own.
struct Logo {
  const char* Arquivo;
  TFigura TVariaveis::*Figura;
  TVariaveis::TBotaoPadrao TVariaveis::*Botao;
};
const Logo Logos[] = {
    {"\\bmp\\logoservico.bmp", nullptr, &TVariaveis::logoservico},
    {"\\bmp\\logoproducao.bmp", nullptr, &TVariaveis::logoproducao},
    {"\\bmp\\logobens.bmp", nullptr, &TVariaveis::logobens},
    {"\\bmp\\logovida.bmp", nullptr, &TVariaveis::logovida},
    {"\\bmp\\logotelemarketing.bmp", nullptr, &TVariaveis::logotelemarketing},
    {"\\bmp\\logotemeri.bmp", nullptr, &TVariaveis::LogoTemeri},
    {"\\bmp\\logosardeno.bmp", nullptr, &TVariaveis::logosardeno},
    {"\\bmp\\logocobranca.bmp", nullptr, &TVariaveis::logocobranca},
    {"\\bmp\\logotovanel.bmp", nullptr, &TVariaveis::logotovanel},
    {"\\bmp\\logogeral.bmp", nullptr, &TVariaveis::LogoGeral},
    {"\\bmp\\logodizidoriro.bmp", nullptr, &TVariaveis::LogoDizIdoriro},
    {"\\bmp\\logofinanceiro.bmp", nullptr, &TVariaveis::logofinanceiro},
    {"\\bmp\\logocaixa.bmp", nullptr, &TVariaveis::logocaixa},
    {"\\bmp\\quastro.bmp", nullptr, &TVariaveis::logoquastro},
    {"\\bmp\\estoque.bmp", nullptr, &TVariaveis::logoestoque},
    {"\\bmp\\gourmet.bmp", nullptr, &TVariaveis::logogourmet},
    {"\\bmp\\LogomarcaControl.bmp", nullptr, &TVariaveis::logocontrol},
    {"\\bmp\\lgreg.bmp", &TVariaveis::LogoReg, nullptr},
    {"\\bmp\\logotipo.bmp", &TVariaveis::LogomarcaKelvor, nullptr},
    {"\\bmp\\logogourmet.bmp", &TVariaveis::LogoBrisvel, nullptr},
    {"\\btn\\gourmet\\gourmet.bmp", &TVariaveis::Brisvel, nullptr},
    {"\\bmp\\orvantaorganizer.bmp", &TVariaveis::LogoOrvantaOrganizer, nullptr},
    {"\\bmp\\logomarcakelvormenu.bmp", &TVariaveis::LogoKelvorMenu, nullptr},
    {"\\bmp\\logokelvor.bmp", &TVariaveis::LogoKelvor, nullptr},
    {"\\bmp\\lg.bmp", &TVariaveis::LogomarcaKelvor, nullptr},
    {"\\bmp\\logorminiatura.bmp", &TVariaveis::LogoRminiatura, nullptr},
};
const QString LogotipoBmp = QStringLiteral("\\bmp\\logotipo.bmp");
const QString LogotipoJpg = QStringLiteral("\\bmp\\logotipo.jpg");

// The fallback pictures' folders and the colour of each.
struct PastaBotao {
  const char* Pasta;
  TVariaveis::TBotaoImagem TVariaveis::*Grande;
  TVariaveis::TBotaoImagem TVariaveis::*Pequeno;
};
const PastaBotao PastasBotao[] = {
    {"oficina", &TVariaveis::Indefinido64Amarelo, &TVariaveis::Indefinido32Amarelo},
    {"pet", &TVariaveis::Indefinido64Musgo, &TVariaveis::Indefinido32Musgo},
    {"gourmet", &TVariaveis::Indefinido64Bege, &TVariaveis::Indefinido32Bege},
    {"padaria", &TVariaveis::Indefinido64Bege, &TVariaveis::Indefinido32Bege},
    {"frentedecaixa", &TVariaveis::Indefinido64Azul, &TVariaveis::Indefinido32Azul},
    {"caixa", &TVariaveis::Indefinido64Aqua, &TVariaveis::Indefinido32Aqua},
    {"brodix", &TVariaveis::Indefinido64Azul, &TVariaveis::Indefinido32Azul},
    {"pelimar", &TVariaveis::Indefinido64Azul, &TVariaveis::Indefinido32Azul},
    {"kelvor", &TVariaveis::Indefinido64Azul, &TVariaveis::Indefinido32Azul},
    {"control", &TVariaveis::Indefinido64Azul, &TVariaveis::Indefinido32Azul},
    {"erp", &TVariaveis::Indefinido64Azul, &TVariaveis::Indefinido32Azul},
    {"dental", &TVariaveis::Indefinido64Vermelho, &TVariaveis::Indefinido32Vermelho},
    {"otica", &TVariaveis::Indefinido64Roxo, &TVariaveis::Indefinido32Roxo},
    {"beauty", &TVariaveis::Indefinido64Roxo, &TVariaveis::Indefinido32Roxo},
    {"producao", &TVariaveis::Indefinido64Cinza, &TVariaveis::Indefinido32Cinza},
    {"relatorio", &TVariaveis::Indefinido64Cinza, &TVariaveis::Indefinido32Cinza},
    {"sindicato", &TVariaveis::Indefinido64Vermelho, &TVariaveis::Indefinido32Vermelho},
    {"temeri", &TVariaveis::Indefinido64Laranja, &TVariaveis::Indefinido32Laranja},
    {"sardeno", &TVariaveis::Indefinido64Ouro, &TVariaveis::Indefinido32Ouro},
};

// The packs and the notice each shows while it is installed.
const char* const Pacotes[][2] = {
    {"caixa", "Instalando imagens caixa"},
    {"control", "Instalando imagens financeiro"},
    {"temeri", "Instalando imagens temeri"},
    {"beauty", "Instalando imagens beauty"},
    {"boletologo", "Instalando imagens boleto"},
    {"brodix", "Instalando imagens brodix"},
    {"dental", "Instalando imagens zarorada"},
    {"erp", "Instalando imagens Erp"},
    {"frentedecaixa", "Instalando imagens caixa"},
    {"kelvor", "Instalando imagens kelvor"},
    {"tramul", "Instalando imagens kelvor"},
    {"gourmet", "Instalando imagens brisvel"},
    {"pelimar", "Instalando imagens pelimar"},
    {"mercado", "Instalando imagens mercado"},
    {"oficina", "Instalando imagens oficina"},
    {"otica", "Instalando imagens otica"},
    {"sardeno", "Instalando imagens sardeno"},
    {"padaria", "Instalando imagens padaria"},
    {"pet", "Instalando imagens pet"},
    {"producao", "Instalando imagens produção"},
    {"relatorio", "Instalando imagens relatório"},
    {"sindicato", "Instalando imagens sindicato"},
};

void desligaRelogio() {
  if (KvTempo) KvTempo->TmRelogio->SetEnabled(false);
}

QString caminhoVersao(const QString& Arquivo) {
  return QStringLiteral("/public/versao") + VersaoAtualizacao + u'/' + Arquivo;
}

// Fetches a package into a folder of the program folder and unpacks it into
// Destino; the package is deleted before and after, so only one fetched now and
// released for its use is unpacked. True when it was unpacked.
bool baixaEDescomprime(const QString& Pasta, const QString& Pacote, const QString& Remoto, const QString& Destino,
                       bool MostraJanela, UsoBaixado Uso) {
  const QString pasta = CaminhoPrograma(Pasta);
  const QString zip = pasta + Pacote;
  ApagaArquivo(zip);
  BaixaArquivoFaltante(pasta, Remoto, Pacote, QStringLiteral("S"), QStringLiteral("N"), MostraJanela, Uso);
  bool descomprimiu = false;
  if (QFileInfo::exists(zip)) {
    descomprimiu = DescomprimeArquivo(pasta, Pacote, CaminhoPrograma(Destino));
    MudaPasta(kv::pastaPrograma());
  }
  ApagaArquivo(zip);
  return descomprimiu;
}

// The update server's schema package: its schema files (*.xsd) only, each
// where the package puts it under the program folder. Nothing else of it is
// written (no program file, no library) and nothing of it runs. False, with the
// reason, when the package came and could not be read.
bool instalaPacoteSchemas(QString* Erro) {
  const QString pasta = CaminhoPrograma(QStringLiteral("\\"));
  const QString pacote = QStringLiteral("schemas.zip");
  ApagaArquivo(pasta + pacote);
  BaixaArquivoFaltante(pasta, caminhoVersao(pacote), pacote, QStringLiteral("S"), QStringLiteral("N"), true);
  if (!QFileInfo::exists(pasta + pacote)) return true;
  bool ok = true;
  QTemporaryDir aberto;
  try {
    if (!aberto.isValid()) throw EKvErro(QStringLiteral("não foi possível criar uma pasta temporária"));
    kv::ExtraiZip(pasta + pacote, aberto.path());
    for (QDirIterator it(aberto.path(), {QStringLiteral("*.xsd")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
      const QString origem = it.next();
      const QString alvo =
          CaminhoPrograma(u'\\' + QDir(aberto.path()).relativeFilePath(origem).replace(u'/', u'\\'));
      QDir().mkpath(QFileInfo(alvo).absolutePath());
      QFile::remove(alvo);
      if (!QFile::copy(origem, alvo)) throw EKvErro(QStringLiteral("não foi possível gravar ") + alvo);
    }
  } catch (const EKvErro& e) {
    ok = false;
    if (Erro) *Erro = e.mensagem();
    GravaLog(QStringLiteral("Schemas"), QStringLiteral("Pacote de schemas do servidor recusado: ") + e.mensagem());
  }
  ApagaArquivo(pasta + pacote);
  return ok;
}

}  // namespace

void GravaFigura(const TFigura& Figura, const QString& Relativo) {
  const QString destino = CaminhoPrograma(Relativo);
  Figura.SaveToFile(destino, destino.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ? "JPG" : "BMP");
}

QStringList ArquivosLogomarca() {
  QStringList r;
  for (const Logo& l : Logos) r << QLatin1String(l.Arquivo);
  return r;
}

void CriarLogomarca() {
  const TVariaveis& v = *Variaveis;
  for (const Logo& l : Logos) {
    const QString arquivo = QLatin1String(l.Arquivo);
    if (arquivo == LogotipoBmp && existe(LogotipoJpg)) continue;
    GravaFigura(l.Figura ? v.*l.Figura : (v.*l.Botao).Glyph, arquivo);
  }
  if (!existe(LogotipoJpg)) ConverteBmpJpg(CaminhoPrograma(LogotipoBmp));
}

QStringList PastasBotoesFaltantes() {
  QStringList r;
  for (const PastaBotao& p : PastasBotao) r << QLatin1String(p.Pasta);
  return r;
}

void CriarBotoesFaltantes() {
  const TVariaveis& v = *Variaveis;
  GravaFigura(v.BtCaminhao.Picture1, QStringLiteral("\\btn\\caixa\\peqentrega1.bmp"));
  GravaFigura(v.BtCaminhao.Picture2, QStringLiteral("\\btn\\caixa\\peqentrega2.bmp"));
  GravaFigura(v.ImagemVeravovo, QStringLiteral("\\btn\\kelvor\\veravovo.bmp"));
  GravaFigura(v.Duzudude, QStringLiteral("\\btn\\kelvor\\veravovo.jpg"));
  for (bool grande : {true, false}) {
    const QString tamanho = grande ? QStringLiteral("64") : QStringLiteral("32");
    for (const PastaBotao& p : PastasBotao) {
      const TVariaveis::TBotaoImagem& b = v.*(grande ? p.Grande : p.Pequeno);
      const QString base =
          QStringLiteral("\\btn\\") + QLatin1String(p.Pasta) + QStringLiteral("\\Indefinido") + tamanho;
      GravaFigura(b.Picture1, base + QStringLiteral("1.bmp"));
      GravaFigura(b.Picture2, base + QStringLiteral("2.bmp"));
    }
  }
  if (existe(QStringLiteral("\\btn\\sardeno\\fundo.jpg")))
    GravaFigura(v.FundoSardeno, QStringLiteral("\\btn\\sardeno\\fundo.jpg"));
  GravaFigura(v.ImMonitor1, QStringLiteral("\\btn\\tramul\\monitorhal1.bmp"));
  GravaFigura(v.ImMonitor2, QStringLiteral("\\btn\\tramul\\monitorhal2.bmp"));
}

QStringList PacotesImagens() {
  QStringList r;
  for (const auto& p : Pacotes) r << QLatin1String(p[0]);
  return r;
}

void InstalaImagens() {
  if (!DownloadsLigados()) return;
  desligaRelogio();
  MudaPasta(kv::pastaPrograma());
  bool primeiro = true;
  for (const auto& p : Pacotes) {
    const QString pacote = QLatin1String(p[0]);
    MostraAlerta(QString::fromUtf8(p[1]));
    if (!primeiro) Application->ProcessMessages();
    primeiro = false;
    const QString pasta = QStringLiteral("\\btn\\") + pacote + u'\\';
    // Pictures are data; a pack that carries anything else is released as code.
    baixaEDescomprime(pasta, pacote + QStringLiteral(".zip"),
                      caminhoVersao(QStringLiteral("btn/") + pacote + QStringLiteral(".zip")), pasta, false,
                      UsoBaixado::PacoteImagens);
  }
  MostraAlerta(QString());
}

void BaixaModelosRelatorio() {
  if (!DownloadsLigados()) return;
  desligaRelogio();
  ApagaArquivo(CaminhoPrograma(QStringLiteral("\\fr3.zip")));
  // The templates carry the report scripts: released as code.
  baixaEDescomprime(QStringLiteral("\\fastreport\\"), QStringLiteral("fr3.zip"),
                    caminhoVersao(QStringLiteral("fr3.zip")), QStringLiteral("\\fastreport\\"), true,
                    UsoBaixado::Codigo);
}

bool InstalaSchemas(QString* Aviso) {
  // The program's own package first; the update server's, when there is one,
  // over it (it may be newer).
  QString erro;
  InstalaSchemasDoPrograma(&erro);
  if (DownloadsLigados()) {
    MudaPasta(kv::pastaPrograma());
    instalaPacoteSchemas(&erro);
  }
  const QString pasta = QDir::toNativeSeparators(PastaSchemasNfe());
  const bool ok = QFileInfo::exists(PastaSchemasNfe() + QStringLiteral("/procNFe_v4.00.xsd"));
  if (Aviso && ok) *Aviso = QStringLiteral("Schemas da NF-e e da NFC-e instalados em ") + pasta + u'.';
  else if (Aviso)
    *Aviso = QStringLiteral("Os schemas da NF-e e da NFC-e não puderam ser instalados em ") + pasta +
             QStringLiteral(": ") + erro +
             QStringLiteral(". Eles vêm no pacote PL_009_V4 do programa; instale o programa de novo para recolocá-los "
                            "nessa pasta.");
  return ok;
}
