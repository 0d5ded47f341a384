<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name>main</name>
    <message>
        <source>Are you leaving me?</source>
        <translation>Anda yakin akan pergi?</translation>
    </message>
    <message>
        <source>Cruelly leave</source>
        <translation>Pergi</translation>
    </message>
    <message>
        <source>Wrong point</source>
        <translation>Poin yang salah</translation>
    </message>
    <message>
        <source>Check that Orv is running!</source>
        <translation>Periksa apakah Orv sedang berlari!</translation>
    </message>
    <message>
        <source>Uninstallation cannot continue!</source>
        <translation>Instalasi tidak dapat dilanjutkan!</translation>
    </message>
    <message>
        <source>Determine</source>
        <translation>Menentukan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>I gotta go</source>
        <translation>aku harus pergi</translation>
    </message>
    <message>
        <source>Without me, you have to take care of yourself...</source>
        <translation>Tanpa aku, kamu harus menjaga dirimu sendiri ...</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Menghapus instalasi ...</translation>
    </message>
    <message>
        <source>The line is unstable, always stuck.</source>
        <translation>Garis tidak stabil, selalu macet</translation>
    </message>
    <message>
        <source>The software often has problems and the functions cannot be used normally</source>
        <translation>Ada masalah dengan perangkat lunak dan fungsi tidak dapat digunakan</translation>
    </message>
    <message>
        <source>Other problems</source>
        <translation>Masalah lainnya</translation>
    </message>
    <message>
        <source>Please enter your comments, let us provide you with a better experience...</source>
        <translation>Masukkan komentar Anda, mari kita memberi Anda pengalaman yang lebih baik ...</translation>
    </message>
    <message>
        <source>Make Complaints</source>
        <translation>Buat Pengaduan</translation>
    </message>
    <message>
        <source>Uninstall is already running!</source>
        <translation>Uninstall sudah berjalan!</translation>
    </message>
    <message>
        <source>Finish the uninstallation that is already open first.</source>
        <translation>Selesaikan dulu pencopotan yang sudah terbuka.</translation>
    </message>
    <message>
        <source>OrvVPN is not installed here!</source>
        <translation>OrvVPN tidak terpasang di sini!</translation>
    </message>
    <message>
        <source>There is nothing to uninstall in %1.</source>
        <translation>Tidak ada yang perlu dicopot di %1.</translation>
    </message>
    <message>
        <source>This folder is kept!</source>
        <translation>Folder ini dipertahankan!</translation>
    </message>
    <message>
        <source>%1 is a system folder or a home folder and cannot be removed. Nothing has been removed.</source>
        <translation>%1 adalah folder sistem atau folder beranda dan tidak dapat dihapus. Tidak ada yang dihapus.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Perkecil</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Lewati</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Mengirim...</translation>
    </message>
    <message>
        <source>The feedback could not be sent.</source>
        <translation>Masukan tidak dapat dikirim.</translation>
    </message>
    <message>
        <source>OrvVPN has been removed.</source>
        <translation>OrvVPN telah dihapus.</translation>
    </message>
    <message>
        <source>Some files could not be removed.</source>
        <translation>Beberapa berkas tidak dapat dihapus.</translation>
    </message>
    <message>
        <source>These were left behind:</source>
        <translation>Yang berikut tertinggal:</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>Terima kasih atas masukan Anda.</translation>
    </message>
    <message>
        <source>Your comment will be lost. Close anyway?</source>
        <translation>Komentar Anda akan hilang. Tetap tutup?</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>Lanjutkan menulis</translation>
    </message>
    <message>
        <source>Why are you leaving?</source>
        <translation>Mengapa Anda pergi?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Coba lagi</translation>
    </message>
    <message>
        <source>a mounted file system, left in place</source>
        <translation>sistem berkas yang terpasang, dibiarkan di tempatnya</translation>
    </message>
    <message>
        <source>not a folder that can be removed</source>
        <translation>bukan folder yang dapat dihapus</translation>
    </message>
    <message>
        <source>a system folder</source>
        <translation>folder sistem</translation>
    </message>
    <message>
        <source>a home folder</source>
        <translation>folder beranda</translation>
    </message>
    <message>
        <source>a folder that holds a home folder</source>
        <translation>folder yang berisi folder beranda</translation>
    </message>
</context>
</TS>
