#pragma once
// Text routines of the generic routine unit: SQL literals, trimming, case maps and
// character filters, numbers as text, fixed-width fields, checks with notices, the
// credentials scrambler and protection, and the user password transform and
// verifier. Plain functions without state of their own.
//
// "Trimmed" means every character with a code of 32 or less (blank and control
// characters) removed at both ends. Character codes are those of Windows-1252;
// from 160 up they are the same as Unicode's.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// ---------------------------------------------------------------------------
// SQL literals
//
// Every text value goes into SQL text through EntreAspas, which escapes it by the
// server's rules, so no typed value can end the literal or change the statement.
// The server must run without NO_BACKSLASH_ESCAPES.
//
// Paths: EntreAspas already escapes backslashes, so a path is written as
// EntreAspas(caminho). DuplicaBarras is for callers that write a path into SQL text
// by hand; text that has been through DuplicaBarras is wrapped with
// EntreAspasBarrasDuplicadas, never with EntreAspas (which would double the
// backslashes a second time).
// ---------------------------------------------------------------------------

// apostrophe + Texto escaped + apostrophe: an apostrophe is doubled; backslash,
// NUL, CR, LF and Ctrl-Z are written as \\, \0, \r, \n and \Z. O'Brien gives 'O''Brien'.
QString EntreAspas(const QString& Texto);
// The inside of EntreAspas, without the apostrophes around it.
QString EscapaSql(const QString& Texto);
// For text with its backslashes doubled by DuplicaBarras: each doubled backslash
// is read back as one, then the text is quoted as EntreAspas does, so the
// statement stores the original text.
QString EntreAspasBarrasDuplicadas(const QString& TextoBarrasDuplicadas);
// Texto without apostrophe, percent sign, semicolon, double quote, backslash and
// backquote.
QString RetiraCaracteresSql(const QString& Texto);
// Each apostrophe replaced by a double quote.
QString TrocaApostrofo(const QString& Texto);
// Every backslash doubled.
QString DuplicaBarras(const QString& Texto);
// The "like" pattern (a bound value; the server escapes with "\") of the texts
// that begin with Texto as it is written: its "%", "_" and "\" stand for themselves.
// "ana_b" finds "ana_b@loja.com", never "ana.b@loja.com".
QString PadraoComecaCom(const QString& Texto);
// The "like" pattern of Texto itself, its "%", "_" and "\" escaped: "ANA_B"
// matches "ANA_B" (case and accents as the column compares), never "ANAXB".
QString PadraoLiteral(const QString& Texto);
// A number for SQL text: FloatToStr (15 significant digits) with its first comma
// replaced by a full stop; "0" for 0. 1234.5 gives 1234.5, 1.5E20 gives 1.5E20.
QString NumeroSql(double Valor);

// The short names the units that write many statements use for the two above
// (`using sqltexto::q;` inside the unit's own unnamed namespace). One definition
// for all, so the units of a library can be compiled together.
namespace sqltexto {
inline QString q(const QString& Texto) { return EntreAspas(Texto); }
inline QString n(double Valor) { return NumeroSql(Valor); }
}  // namespace sqltexto

// Titles of messages many units show.
namespace kvtextos {
inline const QString kAtencao = QStringLiteral("Atenção");
}  // namespace kvtextos

// ---------------------------------------------------------------------------
// Trimming, case and substitution
// ---------------------------------------------------------------------------

QString TiraEspacos(const QString& Texto);
// Apostrophes dropped, a-z, à-ö, ù and ú upper-cased (others untouched), trimmed,
// then RetiraCaracteresSql.
QString MaiusculoSemAspas(const QString& Texto);
// Apostrophes dropped, the accented capitals Á Â Ã À É Ê È Í Ì Ó Ô Õ Ò Ú Û Ù Ç and
// A-Z lower-cased (others untouched), trimmed, then RetiraCaracteresSql.
QString MinusculoSemAspas(const QString& Texto);
// Names capitalised: words of four letters or more and the last word get a
// capital, shorter words inside stay lower case. maria da silva: Maria da Silva.
QString PrimeiraMaiuscula(const QString& Texto);
// Every occurrence of Trecho removed, repeatedly until none is left; then trimmed.
QString RetiraTexto(const QString& Texto, const QString& Trecho);
// Each Caractere replaced by the text Novo (which may be empty or longer); trimmed.
QString TrocaCaractere(QChar Caractere, const QString& Novo, const QString& Texto);
// The first occurrence of Antigo replaced by Novo; Texto unchanged without one.
QString TrocaTexto(const QString& Antigo, const QString& Novo, const QString& Texto);
// Apostrophes dropped, accents of the Portuguese letters taken off (è ë ì û ñ
// and their capitals stay), backquote and tilde made blanks, trimmed at the left.
QString RemoveAcentos(const QString& Texto);
// RemoveAcentos, then every character other than blank, @ . - _ 0-9 A-Z a-z made a
// blank, then trimmed. São Paulo/SP gives Sao Paulo SP.
QString LimpaCaracteresEspeciais(const QString& Texto);
// Without apostrophe ª ° º ¼ ½ ¾ µ ´ Ñ ~ ^ | ¨; then trimmed.
QString RetiraCaracteresEspeciais(const QString& Texto);
// Without digits, backslashes and slashes; trimmed.
QString RetiraNumeros(const QString& Texto);
// The digits of Texto in order; a text holding "ISENTO" (in MaiusculoSemAspas
// form) is returned whole. With Tamanho above 0 the result is padded with blanks
// on the right up to Tamanho characters (never cut).
QString SoNumeros(const QString& Texto, qint64 Tamanho = 0);
// A fixed-width field of an export file: Texto upper-cased and trimmed, letters
// with accents made plain, characters other than blank, digits, letters and the
// common punctuation made blanks; then cut or filled to Tamanho characters.
// Left-aligned: the first Tamanho characters, the fill after. Right-aligned: the
// fill before, the last Tamanho characters. The fill is Preenchimento when it is a
// digit or an ASCII letter, else a blank. José, 6, right, '0' gives 00JOSE.
QString LimpaTexto(const QString& Texto, int Tamanho, bool AlinhaEsquerda, QChar Preenchimento);

// ---------------------------------------------------------------------------
// Numbers as text.
//
// The program's own form of a number is an optional "-", the integer digits
// (their thousands optionally marked by "." in groups of three) and the
// decimals after one ",": 1.234,56, 1234,56, -0,5. The checked readers take
// that form alone and answer none for anything else, so that their caller
// refuses it; the tolerant ones below never raise and give 0 for what is no
// number. A number that a routine holds stays a number: these read only what
// comes from outside (a screen, a file, a setting's text).
// ---------------------------------------------------------------------------

QString InteiroParaTexto(qint64 Valor);
// A number in the program's form, blanks around it ignored; none for an empty
// text, letters, an exponent, a "+", a "." that cannot mark thousands ("0.5",
// "12.34", "1.5000", "1234.567", "0.125", after a first group that begins with
// a 0) or a second ",".
std::optional<double> DecimalDoTexto(const QString& Texto);
// A whole number in the program's form (no ","), within 64 bits; none otherwise.
std::optional<qint64> InteiroDoTexto(const QString& Texto);
// Whether a "." of the trimmed text cannot be a thousands mark: one not between
// a digit and exactly three digits, one after the ",", one after more than
// three digits or after a first group that begins with a 0 ("0.5", "12.34",
// "1.5000", "1234.567", "1,5.000", "0.125", "-0.500"). Such a text is a number
// some routine wrote in another form.
bool PontoForaDoMilhar(const QString& Texto);
// Tolerant: the number in the program's form; a number written with a lone
// decimal point and no comma (12.50, 0.5) read with that point; else the
// trimmed text with its first full stop (else its first slash, else its first
// asterisk) removed, read as a 64-bit decimal integer (12/3 gives 123). What
// is not a whole number gives 0: 12,5, 12.5 and abc give 0; 1.234.567 gives
// 1234567.
qint64 TextoParaInteiro(const QString& Texto);
// Tolerant: the number in the program's form (1.234,56 gives 1234.56); a
// number written with a lone decimal point and no comma read with that point
// (12.5 gives 12.5, never 125); else every full stop removed and the rest read
// with the comma as decimal separator (1,5E2 gives 150); 0 for what is no
// number.
double TextoParaDecimal(const QString& Texto);
// Valor with leading zeros up to Tamanho characters, the minus sign counted and in
// front: 7, 3 gives 007; -7, 3 gives -07; a longer value is not cut.
QString CompletaZeros(qint64 Valor, qint64 Tamanho);
QString RepeteTexto(const QString& Texto, int Vezes);

// ---------------------------------------------------------------------------
// Positions and choices
// ---------------------------------------------------------------------------

// 1-based position of the last Caractere in Texto; 0 when absent.
int UltimaPosicao(const QString& Texto, QChar Caractere);
// The last Quantidade characters (the whole text when shorter).
QString ParteDireita(const QString& Texto, int Quantidade);
// Whether Item is one of the names a setting lists between commas
// ("CREDIARIO,CHEQUE PRE"): a whole name, blanks around it and the case aside
// (the shop types "Cheque Pre" for the form "CHEQUE PRE", or "DINHEIRO" for the
// label "Dinheiro"), so "CHEQUE" is not in that list though it is part of one
// of its names. Accents count: "CREDIÁRIO" is not "CREDIARIO". An empty item
// never is.
bool ItemDaListaVirgulas(const QString& Lista, const QString& Item);
// The first text that is not empty after trimming, returned untrimmed.
QString PrimeiroPreenchido(const QString& Texto1, const QString& Texto2, const QString& Texto3 = QString(),
                           const QString& Texto4 = QString());
// 0-based index of the first entry equal to Texto ignoring the case of A-Z; the
// search stops at the first empty entry; -1 when not found.
int PosicaoNaLista(const QString& Texto, const QStringList& Lista);

// ---------------------------------------------------------------------------
// Checks with notices (MostraMensagem, title "Atenção"). They return a flag and
// leave the decision to the caller.
// ---------------------------------------------------------------------------

// The notices of these checks are addressed to the user given (Apelido).
// True when a character of Texto occurs in Proibidos; then a notice names it.
bool VerificaCaracteresProibidos(const QString& Apelido, const QString& Texto, const QString& Proibidos);
// True when Texto holds an apostrophe, double quote, slash, backslash or backquote;
// then a notice.
bool ValidaCaracteresEspeciais(const QString& Apelido, const QString& Texto);
// True when the text is acceptable as one or more e-mail addresses separated by
// semicolons, each a name, one at sign and a domain (or is empty and not
// Obrigatorio); otherwise notices and false.
bool ValidaEmail(const QString& Apelido, const QString& Texto, bool Obrigatorio);

// ---------------------------------------------------------------------------
// Credentials file values
//
// The credentials file is written with ProtegeTexto: AES-256-GCM under this
// installation's key file, as "KV1:" + base64(nonce | ciphertext | tag). The key
// file holds 32 random bytes; ProtegeTexto creates it (mode 0600) when it is
// missing. DesprotegeTexto reads that form and, for files of older versions, the
// scrambled form of CodificaTexto and the bare text.
// ---------------------------------------------------------------------------

// Raises EKvErro when the key file cannot be created or read.
QString ProtegeTexto(const QString& Texto, const QString& ArquivoChave);
// The clear text. A protected value that does not decrypt under the key file
// (tampered, another installation's, key missing) gives an empty text and *Ok
// false. A text of digits only, in groups of three that are all scrambled
// printable characters, is read as the scrambled form; any other text is taken
// as it is.
QString DesprotegeTexto(const QString& Texto, const QString& ArquivoChave, bool* Ok = nullptr);

// The scrambler of older credentials files (not encryption): three digits per
// character, code c written as 3c + 17. Kept to read those files.
QString CodificaTexto(const QString& Texto);
QString DecodificaTexto(const QString& Texto);

// ---------------------------------------------------------------------------
// User passwords
//
// Passwords are stored as GeraVerificadorSenha gives them: "PBKDF2$sha256$" +
// iterations + "$" + base64(salt) + "$" + base64(hash). VerificaSenha also accepts
// the older stored form CodificaSenha(senha, 20) and then asks the caller to store
// the new form. The transform's constants are this program's own: passwords stored
// by another installation are not recognised and are entered again.
// ---------------------------------------------------------------------------

// The older one-way transform: the decimal codes of the characters written one
// after the other, each overlapping pair of digits n made the character n + 27
// (n + 69 when that is below 48), a-z upper-cased, at most Tamanho characters.
QString CodificaSenha(const QString& Senha, int Tamanho);
// A salted slow hash of the password (PBKDF2-HMAC-SHA256, 100000 rounds, 16-byte
// random salt). Raises EKvErro when no random salt can be drawn.
QString GeraVerificadorSenha(const QString& Senha);
// True when SenhaDigitada matches the stored value. *PrecisaRegravar becomes true
// when it matched the older form: the caller then stores GeraVerificadorSenha.
bool VerificaSenha(const QString& SenhaDigitada, const QString& Armazenada, bool* PrecisaRegravar = nullptr);
