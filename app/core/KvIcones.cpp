/*
 * Lays out the program's folder tree and fills "\bmp" with bitmaps made from the program's icons
 * and with JPEG photographs copied from its resources. A text table pairs each bitmap name with an
 * icon; it is parsed once, on first use, and the result serves both the writing and the list of
 * names. On a new installation CriarSubPasta has to run before CriarIcones, because saving a
 * picture doesn't create a missing "\bmp". No failure stops the work: folder creation ignores it,
 * while picture writing notes the file's name and goes on.
 */
#include "app/core/KvIcones.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/core/FrmVariaveis_Figuras.h"
#include "platform/KvArquivos.h"

namespace {

// The library: each file name with the icon it shows (app/core/imagens/icones). The
// size comes from the number the name ends with (22, 48 ...), 32 pixels otherwise.
constexpr const char* Biblioteca = R"(
foto camera-photo; sql drive-harddisk; certificado application-certificate; avancar go-next;
deliveryconcluido desenho-certo; deliveryfazendo desenho-mesa; deliveryviajando desenho-caminhao;
deliverynovopedido document-new; expedicao desenho-caminhao; logoingresso start-here; fastfood desenho-mesa;
procedimento x-office-document; atualiza view-refresh; micro22 computer; oculos22 face-glasses;
bloqueio22 system-lock-screen; camera22 camera-photo; chave22 emblem-readonly; caminhao22 desenho-caminhao;
excluir22 edit-delete; vendedor22 system-users; grafico22 x-office-presentation; scanner22 image-x-generic;
atualiza22 view-refresh; relogio22 appointment-new; relogio19 appointment-new; rapidez go-jump;
camera camera-video; corpo system-users; dente desenho-dente; retornar go-previous; util preferences-system;
modulo package-x-generic; etiqueta desenho-barras; elo emblem-symbolic-link; info dialog-information;
alterar accessories-text-editor; contagem x-office-spreadsheet; handset audio-input-microphone;
imtrue desenho-certo; imfalse desenho-errado; venda desenho-dinheiro; f3dbedit edit-find; cancela process-stop;
calculo accessories-calculator; stop process-stop; envelope mail-message-new; go go-next;
impfiscal printer; usuario22 system-users; recebido mail-send-receive; custodia emblem-readonly;
autofalante audio-volume-high; autofalante22 audio-volume-high; antena22 network-wireless; checked desenho-certo;
unchecked list-remove; obs22 text-x-generic; casa user-home; captura mail-send-receive; bugs dialog-warning;
bugs22 dialog-warning; msdos utilities-terminal; setup preferences-system; proibido desenho-proibido;
Orvanta office-calendar; ponto appointment-new; cores preferences-desktop-theme; fonte preferences-desktop-font;
email mail-message-new; pdf x-office-document; html text-html; excel x-office-spreadsheet;
internet internet-web-browser; naofumante desenho-proibido; profissao system-users; smile face-smile;
antena network-wireless; bomba weather-storm; fornec network-workgroup; cozinhando desenho-mesa;
limpar edit-clear; direitos emblem-readonly; relogio appointment-new; pasta folder; calimo face-smile-big;
balcao desenho-mesa; backup drive-harddisk; tabela x-office-spreadsheet; dolar desenho-dinheiro;
ordenar go-down; restaura edit-undo; carro desenho-carro; indicador go-jump; rejeitado dialog-error;
carne x-office-document; mestre emblem-favorite; check desenho-certo; clipot contact-new;
agendavisita x-office-calendar; climkt address-book-new; telefone audio-input-microphone; posvenda contact-new;
standby system-shutdown; impressora printer; moto desenho-carro; refrigera weather-clear; ip network-wired;
vidro x-office-drawing; fax printer; celular multimedia-player; micro computer; quadro x-office-presentation;
simbolobase emblem-system; movimento go-jump; cozinha desenho-mesa; fatura x-office-document;
baixa go-down; log text-x-generic; converte view-refresh; recibo x-office-document; aperto emblem-important;
rateio x-office-spreadsheet; distribuir network-transmit-receive; boleto desenho-barras; ativar media-playback-start;
arquivar package-x-generic; trabalhador system-users; download go-down; clone edit-copy;
filtroon edit-find-replace; filtroof edit-find; filtrar system-search; refresh view-refresh; autor contact-new;
chave emblem-readonly; chaves system-lock-screen; fone audio-input-microphone; busca system-search;
pdf32 x-office-document; siga go-next; paraesquerda go-previous; paradireita go-next; parabaixo go-down;
paracima go-up; kit package-x-generic; replicacaoativa network-transmit-receive; replicacaooff network-offline;
replicacaoon network-transmit-receive; grade x-office-spreadsheet; master emblem-favorite; saida system-log-out;
imposto desenho-moeda; infox dialog-information; ideia weather-clear; perfil system-users; relato text-x-generic;
contrato x-office-document; ata text-x-generic; rede network-workgroup; grafico x-office-presentation;
grafico48 x-office-presentation; agenda x-office-calendar; pagar desenho-dinheiro; novo document-new;
jornal x-office-document; modulos package-x-generic; nfe application-certificate; nfese application-certificate;
anote accessories-text-editor; megafone audio-volume-high; money desenho-dinheiro; maquina computer;
gravar document-save; arvore folder; preview document-print-preview; print document-print; impgourmet printer;
incluir list-add; mala mail-attachment; barra desenho-barras; excluir edit-delete; data office-calendar;
help help-browser; del edit-delete; cancelar process-stop; desconto desenho-moeda; usuario system-users;
mediador network-workgroup; solucionador emblem-system; informativo dialog-information; usuarios system-users;
bloqueio system-lock-screen; desbloqueio emblem-readonly; lista text-x-generic; fecharativo system-log-out;
fecharinativo system-shutdown; compra desenho-dinheiro; ficheiro x-office-address-book; tributo desenho-moeda;
natureza weather-clear; finpagar desenho-dinheiro; finpagas desenho-certo; finreceber desenho-moeda;
finrecebido desenho-certo; fincompagar desenho-dinheiro; fincompagas desenho-certo; mesalivre desenho-mesa;
mesaativa desenho-mesa; mesaconta desenho-dinheiro; oculos face-glasses; menino face-smile;
transporte desenho-caminhao; Unidade package-x-generic; menina face-smile-big; scanner image-x-generic;
noteverde desenho-certo; notevermelho desenho-errado; vendedor system-users; internet48 internet-web-browser;
vendedor48 system-users; play48 media-playback-start; excluir48 edit-delete; cliente contact-new;
cliente48 contact-new; data48 office-calendar; bomba48 weather-storm; modulo48 package-x-generic;
estado48 applications-internet; estado applications-internet; revenda network-workgroup; sped application-certificate;
sintegra application-certificate; revendapot network-workgroup; revenda48 network-workgroup; usuario48 system-users;
contagem48 x-office-spreadsheet; antena48 network-wireless; pesquisar48 system-search; global applications-internet;
config preferences-system; zoommais list-add; zoommais22 list-add; zoommenus22 list-remove; data22 office-calendar;
orvantaorganizer48 office-calendar; orvantaorganizer32 office-calendar; orvantaorganizer22 office-calendar;
semdireito80 desenho-proibido; semdireito40 desenho-proibido; config80 preferences-system; config40 preferences-system;
etapa go-jump; projeto x-office-presentation; ocorrencia dialog-warning
)";

// One parsed pair: the bitmap's name with its extension, and the icon's name without folder or
// extension. "micro22 computer" becomes {"micro22.bmp", "computer"}, and gravaBitmap turns the
// second into "icones/computer.png".
struct Figura {
  QString arquivo;
  QString icone;
};

// Parses Biblioteca on the first call and hands the same list to later ones, in the table's order.
// A name entered twice would be kept twice, and the second bitmap would replace the first when
// written.
const QList<Figura>& figurasSempre() {
  static const QList<Figura> lista = [] {
    QList<Figura> l;
    // The semicolon separates pairs and doesn't end them: one after the last pair would add an
    // entry named ".bmp" with no icon.
    for (const QString& par : QString::fromUtf8(Biblioteca).split(u';')) {
      // simplified() turns line breaks and repeated blanks into one space, so a pair may start on
      // a new line of the table. Names can't contain a blank: a third word would be dropped
      // silently.
      const QStringList p = par.simplified().split(u' ');
      l.append({p.value(0) + QStringLiteral(".bmp"), p.value(1)});
    }
    return l;
  }();
  return lista;
}

// Side in pixels of the square a bitmap must fit, taken from the digits directly before ".bmp".
// "caminhao22.bmp" gives 22 and "semdireito80.bmp" 80; "f3dbedit.bmp" gives 32, as its digit isn't
// at the end.
int tamanho(const QString& arquivo) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)\\.bmp$")).match(arquivo);
  const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
  // The floor of 16 keeps a name ending in a small number, such as "x2.bmp", from making a 2-pixel
  // picture.
  return n >= 16 ? n : 32;
}

// A picture of the library as a Windows bitmap file.
bool gravaBitmap(const QString& icone, const QString& arquivo) {
  const int lado = tamanho(arquivo);
  // Keeping the aspect ratio makes lado a limit for the longer side: a 64 by 32 icon scaled for 22
  // comes out 22 by 11. A null picture stays null when scaled, so the one test below covers it.
  const QImage imagem = FiguraDoPrograma(QStringLiteral("icones/") + icone + QStringLiteral(".png"))
                            .scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // Null is tested first, so an icon that yields no picture leaves an existing bitmap untouched;
  // otherwise save() replaces the file.
  return !imagem.isNull() && imagem.save(CaminhoPrograma(QStringLiteral("\\bmp\\") + arquivo), "BMP");
}

}  // namespace

// Lists each parent ahead of its children, which CriarSubPasta depends on: it makes one level at a
// time and skips a folder whose parent isn't there. With "\nfe\backup" placed before "\nfe", a
// first run on an empty program folder would leave the backup folder out, and the next run would
// make it.
QStringList TFrmIcones::Pastas() {
  QStringList p = {"\\txttrb", "\\bmp", "\\tmp", "\\tmp\\img", "\\kelvor", "\\imagem", "\\btn"};
  for (const char* tema :
       {"caixa", "control", "temeri",        "beauty",    "brodix",    "pelimar",   "padaria", "dental",
        "erp",   "tramul",  "frentedecaixa", "mercado",   "gourmet",   "kelvor",    "oficina", "pet",
        "otica", "sardeno", "producao",      "relatorio", "sindicato", "boletologo"})
    p << QStringLiteral("\\btn\\") + QLatin1String(tema);
  p << QStringList{"\\download",
                   "\\download\\pdf",
                   "\\Schemas",
                   "\\hal",
                   "\\help",
                   "\\tablet",
                   "\\banco",
                   "\\nuvem",
                   "\\nuvem\\mala",
                   "\\nuvem\\clipdf",
                   "\\nuvem\\finpdf",
                   "\\nuvem\\email",
                   "\\txt",
                   "\\scan",
                   "\\upload",
                   "\\adr",
                   "\\err",
                   "\\xml",
                   "\\xml\\contabilidade",
                   "\\txt\\ponto",
                   "\\htm",
                   "\\pdf",
                   "\\xls",
                   "\\fastreport",
                   "\\rav",
                   "\\jpg",
                   "\\som",
                   "\\swf",
                   "\\nfe",
                   "\\nfe\\autotemp",
                   "\\nfe\\xmlcompra",
                   "\\nfe\\backup",
                   "\\foto",
                   "\\curso",
                   "\\curso\\wmv",
                   "\\som\\OrvPendente",
                   "\\som\\OrvConcluido"};
  p << QStringList{"\\internet", "\\internet\\enviar", "\\internet\\recebido", "\\internet\\local", "\\script"};
  p << QStringList{"\\projeto",
                   "\\projeto\\script",
                   "\\projeto\\anexo",
                   "\\projeto\\anexo\\enviado",
                   "\\projeto\\anexo\\recebido",
                   "\\projeto\\etapa",
                   "\\projeto\\etapa\\anexo",
                   "\\projeto\\etapa\\anexo\\enviado",
                   "\\projeto\\etapa\\anexo\\recebido",
                   "\\projeto\\etapa\\debug"};
  p << QStringLiteral("\\perfil");
  // Each branch adds its own folder and then three below it: "regra" gives "\perfil\regra", then
  // its avi, pdf and doc folders. base is streamed first because the others need it.
  for (const char* ramo : {"operacao", "instalacao", "regra"}) {
    const QString base = QStringLiteral("\\perfil\\") + QLatin1String(ramo);
    p << base << base + QStringLiteral("\\avi") << base + QStringLiteral("\\pdf") << base + QStringLiteral("\\doc");
  }
  p << QStringList{"\\perfil\\debug", "\\perfil\\debug\\doc", "\\perfil\\debug\\avi", "\\perfil\\debug\\pdf"};
  p << QStringList{"\\orvanta", "\\orvanta\\anexo", "\\orvanta\\video", "\\orvanta\\anexo\\enviado",
                   "\\orvanta\\anexo\\recebido"};
  p << QStringList{"\\png",     "\\png\\grupo",   "\\png\\kit",      "\\png\\estoque",       "\\mala",
                   "\\pelimar", "\\pelimar\\pdf", "\\procedimentos", "\\procedimentos\\doc", "\\procedimentos\\pdf"};
  return p;
}

// Takes the names from the list CriarIcones writes from, so the two can't drift apart.
// "oficina.bmp" and the photographs aren't included, since their writing depends on what is
// already in "\bmp".
QStringList TFrmIcones::FigurasSempre() {
  QStringList nomes;
  for (const Figura& f : figurasSempre()) nomes << f.arquivo;
  return nomes;
}

void TFrmIcones::CriarSubPasta() {
  // The local database server keeps its own data folders (db/), so the data folders
  // of the two databases are not made here; everything else is.
  for (const QString& pasta : Pastas()) {
    // Lowering the name matters where file names are case-sensitive: "\som\OrvPendente" is asked
    // for as "\som\orvpendente".
    const QString caminho = CaminhoPrograma(pasta.toLower());
    // Only under an existing parent, as the folder-by-folder creation of the tree.
    if (QFileInfo(QFileInfo(caminho).path()).isDir()) QDir().mkdir(caminho);
    // Runs whether or not the folder could be made; from here on, relative paths resolve against
    // the program folder for the whole process. The comparison uses the entry as Pastas() spells
    // it, so a capital put there would stop this step.
    if (pasta == u"\\imagem") QDir::setCurrent(kv::pastaPrograma());
  }
}

// Makes three passes: the table's bitmaps, the car picture, the photographs. An empty result means
// that nothing failed, not that each file was written, as those left out in favour of the shop's
// own aren't reported.
QStringList TFrmIcones::CriarIcones() {
  QStringList falhas;
  for (const Figura& f : figurasSempre())
    if (!gravaBitmap(f.icone, f.arquivo)) falhas << f.arquivo;
  // The shop may put its own car picture in place of ours.
  if (!QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\bmp\\oficina.bmp"))) &&
      !gravaBitmap(QStringLiteral("desenho-carro"), QStringLiteral("oficina.bmp")))
    falhas << QStringLiteral("oficina.bmp");
  // The photographs are written as the JPEG files they are; a bitmap of the same
  // name that the shop put there stops the writing of its photograph.
  FiguraDoPrograma(QString());  // registers the resources before they are read as files
  // The number is padded to three digits, so the names run from "g001" to "g040".
  for (int n = 1; n <= 40; ++n) {
    const QString nome = QStringLiteral("g%1").arg(n, 3, 10, QLatin1Char('0'));
    // A .jpg written at an earlier start isn't removed here and stays beside the shop's bitmap.
    if (QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\bmp\\") + nome + QStringLiteral(".bmp")))) continue;
    QFile origem(QStringLiteral(":/kelvor/fotos/") + nome + QStringLiteral(".jpg"));
    QFile destino(CaminhoPrograma(QStringLiteral("\\bmp\\") + nome + QStringLiteral(".jpg")));
    // The source is opened first, so a missing resource doesn't truncate a photograph already in
    // place. A write that takes fewer bytes than the source holds counts as failed. Both files
    // close at the end of each turn, when they go out of scope.
    if (!origem.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        destino.write(origem.readAll()) != origem.size())
      falhas << nome + QStringLiteral(".jpg");
  }
  return falhas;
}
